#pragma once
#include <memory>
#include <optional>
#include <string>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace skew {

class GameObject;
class LevelLoader;

// The play of a level: which game and level is loaded, its loader and its points.
// This holds what loading a level needs; the hand, the balance test and the endings build on it.
class LevelManager : public Component {
public:
    enum class LevelMode { FirstRound = 0, Completed = 1 };

    Game m_game = Game::Skewpoise1;
    int m_level = 0;
    LevelMode m_levelMode = LevelMode::FirstRound;
    int m_points = 0;
    std::unique_ptr<LevelLoader> m_levelLoader;
    std::optional<std::string> m_startLevelText;  // played instead of the catalogue's first level

    LevelManager();
    ~LevelManager() override;

    static Ref<LevelManager> GetInstance();

    Game GetGame() const { return m_game; }
    int GetLevel() const { return m_level; }
    LevelMode GetLevelMode() const { return m_levelMode; }
    int GetPoints() const { return m_points; }
    LevelLoader* GetLevelLoader() const { return m_levelLoader.get(); }

    // Clears the level, builds the given game's level (its catalogue text, or the text given)
    // and sets the registry up for it: shapes in the container frozen, starting blocks worth
    // 2, brick textures, background material and the level's own adjustment.
    void LoadLevel(Game game, int level);
    void LoadLevelText(Game game, int level, const std::string& levelText);
    void AddPoints(int points) { m_points += points; }
    // Loads the start level (m_game, m_level, or m_startLevelText) unless a level is loaded.
    void StartFirstLevel();

    // Sets the trigger flag of the object's box, polygon and circle collider (each if present);
    // colliders of child objects are left alone.
    static void SetColliderTrigger(GameObject& block, bool trigger);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline Ref<LevelManager> s_instance;
};

}  // namespace skew
