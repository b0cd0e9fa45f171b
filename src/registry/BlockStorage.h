#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Game.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/Template.h"

namespace skew {

class Block;
class BlockWood;
class GameObject;
class Material;
class RigidBody;
class b2Body;
class SpriteRenderer;
class Texture;

// The one registry of blocks. It holds the block templates, and its own object is the parent
// of every block of the level: the children are the list, scanned from the last to the first.
// Coordinates are world units; the shape container is y > 2.85, the playfield box
// |x| <= 6.5 (8 for carts) and |y| <= 5.
class BlockStorage : public Component {
public:
    static constexpr float kShapeContainerY = 2.85f;
    static constexpr float kPlayfieldHalfWidth = 6.5f;
    static constexpr float kCartMargin = 1.5f;
    static constexpr float kPlayfieldHalfHeight = 5;

    // One template per template number (1 for "001 Box" ... 300 for "300 TriangleBonus"), set
    // by the scene.
    std::map<int, std::shared_ptr<const TemplateAsset>> m_templates;
    std::shared_ptr<Material> m_bgMaterial1;
    std::shared_ptr<Material> m_bgMaterial2;
    std::shared_ptr<Material> m_bgMaterial4;
    std::vector<std::shared_ptr<Texture>> m_brickTexturesSkewpoise1;  // 8 each, entry by entry
    std::vector<std::shared_ptr<Texture>> m_brickTexturesSkewpoise2;
    std::vector<std::shared_ptr<Texture>> m_brickTexturesSkewpoise3;

    static Ref<BlockStorage> GetInstance();

    // The template of that number, or none.
    const ObjectTemplate* GetTemplate(int templateNumber) const;

    // Playfield queries.
    static bool IsBlockMovable(int id);
    bool IsBlockMovable(const GameObject& block) const;
    bool IsDynamic(const GameObject& block) const;
    bool IsInsideShapeContainer(const GameObject& block) const;
    bool IsInsidePlayfield(const GameObject& block) const;
    int AreAllBlocksOnThePlayfield() const;
    bool AreAllBlocksStable() const;
    bool IsABlockBurning() const;
    bool IsPlayfieldEmpty() const;
    bool AreThereBlocksOnlyInShapeContainer(const GameObject* ignored) const;

    // Freezing, damping and clean-up.
    // Makes every collider of the block a trigger or a solid again.
    static void SetColliderTrigger(GameObject& block, bool trigger);
    void FreezeBlock(GameObject& block);
    void UnFreezeBlock(GameObject& block);
    void StartFreezeShapeContainer();
    void StartFreezePlayfield();
    void Damp();
    int DestroyOutOfBoundsBlocks(const GameObject* spared);
    int DestroyAllBlocks();
    void DestroyChildren();
    void FixPointsAtStart();

    // Brick textures, per-level adjustments, printing.
    void SetBrickTextures(Game game);
    void SetBGBrickTextures(Game game, int level);
    void ActivateHackSP1_14_1();
    void ActivateHackSP2_13_2();
    void ActivateHackSP3_13_3();
    void SetBlockGraphicsToBehindButtons();
    // The layout of every block as "cloneBodyNormalized2(...)" lines, last child first; put on
    // the clipboard and the log, and returned.
    std::string PrintLevel(const std::string& title);
    static void ReplaceSpriteTexture(SpriteRenderer& renderer, std::shared_ptr<Texture> texture);

    // The score button: the value of every movable block and every cart as a digit that follows
    // the block for 6 seconds.
    void ShowPoints();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static bool IsCart(int id);             // 83 to 86: fixed, yet content of the playfield
    static bool IsBackgroundBlock(int id);  // 27, 28: never cleaned up, drawn by a mesh

    // A child of the registry with the components the scans read. The scans run every frame
    // and step, so these are looked up once for each change of the scene's structure (objects
    // or components added, removed or moved), not on every scan.
    struct Member {
        GameObject* object;
        b2Body* record;
        RigidBody* body;
        Block* block;
        BlockWood* wood;
    };
    const std::vector<Member>& Members() const;
    static bool IsBlockMovable(const Member& member);
    static bool IsDynamic(const Member& member);
    static bool IsInsidePlayfield(const GameObject& block, const b2Body* record);
    // The members from the last to the first, as ForEachChildLastToFirst: a visit may take
    // blocks away (the list is looked up again after it), and it gets a copy of its member.
    template <class Visit>
    void ForEachMember(Visit visit) const {
        for (size_t i = Object().ChildCount(); i-- > 0;) {
            const std::vector<Member>& members = Members();
            if (i < members.size()) visit(Member(members[i]));
        }
    }
    // Stops at the first member for which the test holds and tells whether there was one.
    template <class Test>
    bool AnyMember(Test test) const {
        const std::vector<Member>& members = Members();
        for (size_t i = members.size(); i-- > 0;)
            if (test(members[i])) return true;
        return false;
    }

    mutable std::vector<Member> m_members;
    mutable uint64_t m_membersSeen = 0;

    static inline Ref<BlockStorage> s_instance;
};

}  // namespace skew
