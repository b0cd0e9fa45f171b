/*
 * Writes the state of the run as JSON members onto the caller's stream: one function for the
 * screen, the music and the panels, one for the level, its points and its blocks. The members
 * begin with a comma, so the caller must already have opened an object and written a member. The
 * values are read at the moment of the call and nothing is kept between calls.
 */
#include "app/Summary.h"

#include <string>

#include "audio/BGMPlayer.h"
#include "catalogue/LevelDataManager.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/physics/RigidBody.h"
#include "play/LevelManager.h"
#include "registry/BlockStorage.h"
#include "screens/DraggablePanel.h"
#include "screens/ScreenInFront.h"

namespace skew {
namespace {

// A real number that reads as one: 0 is written 0.0, as the summary's other reals are.
std::string Real(float value) {
    // A text that already holds a point, an exponent or an n is left alone: 2.5 stays 2.5, while 5
    // becomes 5.0.
    std::string text;
    AppendJsonNumber(text, value);
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

std::string Quoted(const std::string& text) {
    std::string quoted;
    AppendJsonString(quoted, text);
    return quoted;
}

const char* BodyTypeName(const GameObject& block) {
    const auto* body = block.GetComponent<RigidBody>();
    if (!body) return "none";
    switch (body->GetBodyType()) {
        case BodyType::Dynamic: return "dynamic";
        case BodyType::Kinematic: return "kinematic";
        case BodyType::Static: return "static";
    }
    // Reached only by a value outside the enum; it reads the same as a block without a body.
    return "none";
}

void AppendBlock(std::ostream& json, const GameObject& block) {
    const auto* record = block.GetComponent<b2Body>();
    const Vec3 position = block.Position();
    // A block without a b2Body is still listed, with id -1 and 0 points.
    json << "{\"name\":" << Quoted(block.Name()) << ",\"id\":" << (record ? record->iD : -1)
         << ",\"x\":" << Real(position.x) << ",\"y\":" << Real(position.y)
         << ",\"angle\":" << Real(block.Rotation()) << ",\"points\":" << (record ? record->points : 0)
         << ",\"bodyType\":\"" << BodyTypeName(block) << "\"}";
}

}  // namespace

void AppendScreenSummary(std::ostream& json) {
    Ref<BGMPlayer> music = BGMPlayer::GetInstance();
    // A missing music player is reported as the track None, so the member is there either way.
    json << ",\"screen\":" << Quoted(ScreenInFront()) << ",\"music\":"
         << Quoted(music ? MusicTrackName(music->GetMusic()) : MusicTrackName(MusicTrack::None));
    json << ",\"panels\":";
    DraggablePanel::AppendSummary(json);
}

void AppendGameSummary(std::ostream& json) {
    Ref<LevelManager> levelManager = LevelManager::GetInstance();
    if (!levelManager) return;
    const Game game = levelManager->GetGame();
    const int level = levelManager->GetLevelID();
    // The enum value is written plus one, so value 0 appears as game 1.
    json << ",\"game\":" << static_cast<int>(game) + 1 << ",\"level\":" << level << ",\"levelMode\":\""
         << (levelManager->GetLevelMode() == LevelManager::LevelMode::Completed ? "Completed" : "FirstRound")
         << "\",\"perfectStrike\":" << (LevelDataManager::GetLevelPerfectStrike(game, level) ? "true" : "false")
         << ",\"points\":" << levelManager->GetPoints()
         << ",\"pointsBest\":" << LevelDataManager::GetLevelPoints(game, level)
         << ",\"pointsTotal\":" << LevelDataManager::GetLevelPointsTotal(game) << ",\"blocks\":[";
    // The array is opened before this check and closed after it, so without a storage the list is
    // empty but the JSON still complete.
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) {
        const GameObject& root = storage->Object();
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            if (i) json << ",";
            AppendBlock(json, *root.Child(i));
        }
    }
    json << "]";
}

}  // namespace skew
