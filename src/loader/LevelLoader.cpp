/*
 * Reads a level text entry by entry and makes the bodies it describes. ParseEntry reads the
 * values, part-scales them and passes them to CloneTextBody, which converts them to world units
 * for CloneBody. That looks up the recipe, has InstantiateTemplate copy the template under the
 * block storage, then sizes and weighs the copy. m_entryForce carries the force from the parser to
 * CloneBody, so it must be set before the body is made. The block storage must already exist, or
 * no body is made.
 */
#include "loader/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "blocks/Block.h"
#include "blocks/BlockCart.h"
#include "blocks/ItemPiece.h"
#include "level/BodyCatalogue.h"
#include "level/BodyFacts.h"
#include "loader/LevelTextReader.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

// From text units to the half-converted units that CloneTextBody takes.
constexpr float kTextScale = 0.875f;

bool IsScaleId(int id) { return FactsOf(id).scaled; }
bool IsCartId(int id) { return FactsOf(id).cart; }
bool IsBoxId(int id) { return FactsOf(id).box; }

// Assembled from the limits themselves, so the log line stays true when one of them changes.
const std::string kBoundsText = std::to_string(LevelLoader::kMaxBodies) + " bodies, " +
                                std::to_string(LevelLoader::kMaxShapes) + " physics shapes or " +
                                std::to_string(static_cast<int>(LevelLoader::kMaxArea)) + " square units of blocks";

double AngleFor(BodyRecipe::Angle use, double given) {
    switch (use) {
        case BodyRecipe::Angle::Given: return given;
        case BodyRecipe::Angle::Zero: return 0;
        // Each such body takes one draw from the shared random sequence.
        case BodyRecipe::Angle::Random: return Random::Range(0.0f, 359.999f);
    }
    return given;
}

void SetLocalScale(GameObject& object, double x, double y) {
    object.SetLocalScale({static_cast<float>(x), static_cast<float>(y), 1});
}
void SetMass(GameObject& object, double mass) {
    if (auto* rigidBody = object.GetComponent<RigidBody>()) rigidBody->SetMass(static_cast<float>(mass));
}
void SetHitPoints(GameObject& object, double hitPoints) {
    if (auto* block = object.GetComponent<Block>()) block->SetHitPoints(static_cast<float>(hitPoints));
}

}  // namespace

LevelLoader::LevelLoader(const std::string& levelData, Game game, int levelID)
    : m_game(game), m_levelID(levelID) {
    if (levelData.starts_with("//")) {
        ReadPrintout(levelData);
        return;
    }
    // The offset shifts the whole level: text Y 0 lands at world y -0.03 in Skewpoise1 and at 0.63
    // in the other games.
    const Dialect dialect{.hasCounts = game == Game::Skewpoise3,
                          .yoff = game == Game::Skewpoise1 ? 1.0f : -0.8f};

    LevelTextReader text(levelData);
    text.SkipHeader();
    bool hasEntries = false;
    int bodies = 0;
    while (!text.Failed()) {
        // Without this reset, a force read for one entry would pass to the next body that takes
        // one.
        m_entryForce = 0;
        text.SkipBlanks();
        if (text.AtEnd()) break;
        // The largest real level has a few dozen bodies; a pile of hundreds would take minutes.
        if (bodies == kMaxBodies || IsFull()) {
            Log("LevelLoader(): " + std::string(GameName(game)) + " level index " + std::to_string(levelID) +
                ": more than " + kBoundsText + "; the rest of the level is left out");
            // Marks the level as failed, though the bodies made so far stay.
            m_failed = true;
            break;
        }
        hasEntries = true;
        // Counts entries rather than bodies: ParseEntry also returns true when cloning gave null.
        if (ParseEntry(text, dialect)) ++bodies;
    }
    if (!hasEntries) text.FailForNoEntries();
    m_entryForce = 0;  // the force of edit mode's creations, however the text ended
    if (text.Failed()) {
        m_failed = true;
        Log("LevelLoader(): " + std::string(GameName(game)) + " level index " + std::to_string(levelID) +
            ": " + text.DescribeFailure());
    }
}

// Every kind of entry reads in the same order, each taking the parts it has:
// [N] [S] X Y [W H] [A] [F] ["SPEED" V], then the body, then ["ON" | "OFF"].
bool LevelLoader::ParseEntry(LevelTextReader& text, const Dialect& dialect) {
    const int id = text.ReadInteger();
    // Id 26 has no values, so the next word is read as the id of a new entry.
    if (text.Failed() || id == 26) return false;
    if (id == 1000 || id == 1001) {
        text.Skip();  // the marker's value means nothing here
        return false;
    }

    const bool isBox = IsBoxId(id);
    // Admits carts and everything that is not a box, except the background ball 27. For the plain
    // boxes a following word is left for the next entry.
    const bool admitsWords = id != 27 && (!isBox || IsCartId(id));
    const int count = dialect.hasCounts ? text.ReadInteger() : 1;
    // The 1 given to unsized ids has no effect, because CloneBody uses the scale only for circles.
    const float scale = id == 27 || IsScaleId(id) ? text.ReadReal() : 1;
    const float x = -kTextScale * text.ReadReal();
    // The sign is not turned back later, unlike that of x, so a larger text Y lies lower in the
    // world.
    const float y = -kTextScale * (text.ReadReal() + dialect.yoff);
    const float width = isBox ? kTextScale * text.ReadReal() : 0;
    const float height = isBox ? kTextScale * text.ReadReal() : 0;
    const float angle = id == 27 ? 0 : -text.ReadReal();
    if (id == 82) m_entryForce = text.ReadReal();
    if (admitsWords) ReadSpeed(text);
    // One check covers all the reads above, so a broken entry never leaves a half-described body.
    if (text.Failed()) return false;
    // Width and height already carry the text scale, so their limit is 875, while the scale is
    // still in text units. Absolute values catch large negative sizes too.
    if (std::abs(scale) > kMaxSize || std::abs(width) > kTextScale * kMaxSize ||
        std::abs(height) > kTextScale * kMaxSize) {
        Log("LevelLoader(): " + std::string(GameName(m_game)) + " level index " + std::to_string(m_levelID) +
            ": body " + std::to_string(id) +
            " is larger than " + std::to_string(static_cast<int>(kMaxSize)) + " text units; left out");
        // The trailing word belongs to the entry left out; unread, it would be taken for the next
        // id.
        if (admitsWords && (text.NextIs("ON") || text.NextIs("OFF"))) text.Skip();
        return false;
    }

    b2Body* body = nullptr;
    if (id == 27) CloneTextBody(id, kTextScale * scale, 0, 0, 0, x, y);  // its count is dropped
    else if (isBox) body = CloneTextBody(id, 0, angle, width, height, x, y);
    else body = CloneTextBody(id, kTextScale * scale, id == 92 ? -std::numbers::pi : angle, 30, 30, x, y);
    if (body && id != 28) body->count = count;  // the background box drops its count too
    if (admitsWords && (text.NextIs("ON") || text.NextIs("OFF"))) text.Skip();
    return true;
}

void LevelLoader::ReadSpeed(LevelTextReader& text) {
    if (!text.NextIs("SPEED")) return;
    text.Skip();
    // Stored negated: "SPEED" 5 gives a force of -5.
    m_entryForce = -text.ReadReal();
}

// Being const and free of side effects, it serves both for placing bodies and for working out
// PrintoutLimits. With the default factors, text size 30 arrives as 26.25 and becomes a radius of
// about 0.543.
LevelLoader::WorldValues LevelLoader::TextToWorld(int id, double scale, double angle, double width,
                                                  double height, double x, double y) const {
    const double t = m_textToWorld;
    const double k = m_worldScale;
    const double c = id == 27 ? 0.92 : 0.96;
    double v = (y + 0.8) * t;
    // Tested before the world scale is applied: y = 9 gives 2.9155, is raised to 3.1155 and ends
    // near 4.42.
    if (v > 2.85) v += 0.2;  // the highest entries sit a little higher still
    // The angle arrives in radians and leaves in degrees. The minus undoes the parser's negation
    // of x, so text X 4 arrives as -3.5 and ends at about +1.48.
    return {c * (scale / 20 / 3.03 * 0.92 * k), angle * 180 / std::numbers::pi, width / 33.5 * 0.995 * k,
            height / 33.5 * 0.995 * k, -(t * x * k), v * k};
}

b2Body* LevelLoader::CloneTextBody(int id, double scale, double angle, double width, double height, double x,
                                   double y) {
    const WorldValues w = TextToWorld(id, scale, angle, width, height, x, y);
    return CloneBody(id, w.scale, w.angle, w.width, w.height, w.x, w.y);
}

// Runs the largest text values through the real conversion, so the limits follow any change to its
// factors.
LevelLoader::WorldLimits LevelLoader::PrintoutLimits() const {
    // The half-converted images of the largest text values; a text Y also takes the dialect's offset of
    // at most 1. Which id is asked for only matters for the background ball, whose radius is smaller.
    const double size = kTextScale * kMaxSize;
    const double real = kTextScale * (LevelTextReader::kLargestReal + 1);
    // Positive coordinates are the ones to test, because the constants added to y make that side
    // reach further than the negative one.
    const WorldValues far = TextToWorld(1, size, LevelTextReader::kLargestReal, size, size, real, real);
    return {.radius = far.scale,
            .size = std::max(far.width, far.height),
            .coordinate = std::max(std::abs(far.x), std::abs(far.y)),
            .angle = far.angle};
}

b2Body* LevelLoader::CloneBody(int id, double scale, double angle, double width, double height, double x,
                               double y) {
    // Must come before the lookup, which finds no recipe for these ids and would log them as
    // unknown.
    if (id == 77 || id == 78) return nullptr;  // kept free in the catalogue; asking for them is no mistake
    const std::optional<BodyRecipe> recipe = FindBodyRecipe(id);
    if (!recipe) {
        Log("cloneBody(): UKNOWN ID " + std::to_string(id) + "!");
        return nullptr;
    }
    // The template number is also passed as the id, so a body asked for as 17 records 16. A random
    // angle is drawn once here and becomes the recorded start angle, to which
    // ReturnToStartingPosition goes back.
    b2Body* body = InstantiateTemplate(recipe->templateNumber, AngleFor(recipe->angle, angle), x, y,
                                       recipe->templateNumber);
    if (!body) return nullptr;

    GameObject& object = body->Object();
    const double disc = std::numbers::pi * scale * scale;
    switch (recipe->shape) {
        case BodyRecipe::Shape::TemplateSized: break;
        case BodyRecipe::Shape::Circle: {
            const bool isFixed = recipe->fixedSize > 0;
            // A fixed size overrides the scale in both the local scale and the radius. Otherwise
            // the radius stays the plain scale even when sizeScale enlarges the object.
            const double k = isFixed ? recipe->fixedSize : recipe->sizeScale * scale;
            SetLocalScale(object, k, k);
            body->radius = isFixed ? recipe->fixedSize : scale;
            if (recipe->massPerDisc > 0) SetMass(object, disc * recipe->massPerDisc);
            break;
        }
        case BodyRecipe::Shape::Box:
            SetLocalScale(object, width, height);
            if (recipe->massPerArea > 0) SetMass(object, recipe->massPerArea * width * height);
            body->width = width;
            body->height = height;
            break;
        case BodyRecipe::Shape::Cart:
            // The cart sizes itself in Configure, so no local scale is set here.
            if (auto* cart = object.GetComponent<BlockCart>())
                cart->Configure(width, height, recipe->cartVariant);
            body->width = width;
            body->height = height;
            break;
    }
    if (recipe->hitPoints > 0) SetHitPoints(object, recipe->hitPoints);
    if (recipe->hitPointsPerDisc > 0) SetHitPoints(object, disc * recipe->hitPointsPerDisc);
    if (recipe->takesForce) body->force = m_entryForce;
    // Adds the box area and the disc area together; a shape without one of them contributes zero
    // for that part. A radius of 0.5 adds about 0.785.
    m_area += std::abs(body->width * body->height) + std::numbers::pi * body->radius * body->radius;

    // Must follow the switch, which fills in these sizes: a body that has one was scaled from its
    // entry or recipe and is not shrunk again.
    if (body->radius == 0 && body->width == 0 && body->height == 0)
        object.SetLocalScale(object.LocalScale() * recipe->shrink);
    return body;
}

void LevelLoader::ClearLevel() {
    // Bodies are made as children of the storage's object, so destroying its children removes
    // them. Without a storage nothing happens.
    if (Ref<BlockStorage> storage = BlockStorage::GetInstance()) storage->DestroyChildren();
}

// Returns null, with a log line, when the storage, the template or the copy's b2Body is missing.
b2Body* LevelLoader::InstantiateTemplate(int templateNumber, double angle, double x, double y, int id) {
    const Ref<BlockStorage> storage = BlockStorage::GetInstance();
    if (!storage) {
        Log("InstantiateTemplate(): no block registry for template " + std::to_string(templateNumber));
        return nullptr;
    }
    const ObjectTemplate* description = storage->GetTemplate(templateNumber);
    if (!description) {
        Log("InstantiateTemplate(): no template " + std::to_string(templateNumber));
        return nullptr;
    }
    Scene& scene = storage->GetScene();
    GameObject& copy = scene.Instantiate(*description, {static_cast<float>(x), static_cast<float>(y), 0},
                                         static_cast<float>(angle), &storage->Object());
    auto* body = copy.GetComponent<b2Body>();
    if (!body) {
        Log("InstantiateTemplate(): template " + std::to_string(templateNumber) + " has no b2Body");
        // The copy is already in the scene at this point, so returning without this would leave
        // behind a block with no record.
        scene.DestroyImmediate(copy);  // every block of the registry carries its record
        return nullptr;
    }
    // The blocks play their own game's sounds.
    for (Block* block : copy.GetComponentsInChildren<Block>(true)) block->m_game = m_game;
    for (SpecialItem* item : copy.GetComponentsInChildren<SpecialItem>(true)) item->m_game = m_game;
    // Counts the shapes of the whole copy, child objects included, so a jointed piece weighs more
    // than a single ball.
    for (const Collider* collider : copy.GetComponentsInChildren<Collider>(true)) m_shapes += collider->ShapeCount();
    body->iD = id;
    // The start pose keeps the full doubles, although the object was placed with floats.
    body->startX = x;
    body->startY = y;
    body->startAngle = angle;
    return body;
}

}  // namespace skew
