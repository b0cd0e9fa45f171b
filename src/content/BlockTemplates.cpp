/*
 * Turns the rows of the block catalogue and the painted art into one object template per block
 * number, and hands the result to the block registry. BuildContent paints the art first, then
 * calls MakeTemplate for each row, which adds the common components, a collider and the parts its
 * kind needs. GetBlockContent keeps the finished content for the life of the process, and
 * FillBlockStorage passes it to a scene's storage. Children and components refer to each other by
 * name or path strings, so a renamed object must be renamed in those strings as well.
 */
#include "content/BlockTemplates.h"

#include <string>

#include "content/BlockArt.h"
#include "content/BlockCatalogue.h"
#include "content/BlockShapes.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "registry/BlockStorage.h"

namespace skew {
namespace {

using K = BlockKind;
using pictures::Item;

constexpr float kDensity = 5;  // matches the masses set at creation: 5 per square unit
constexpr float kFriction = 0.6f;

// MakeTemplate gives these kinds to AddMeshParts and returns, so they get no picture from
// PictureOf and never reach its switch over the kinds.
bool IsMeshDrawn(K kind) {
    return kind == K::BackgroundBall || kind == K::BackgroundBox || kind == K::WoodBall || kind == K::WoodBox ||
           kind == K::IceBall || kind == K::IceBox;
}
bool IsBall(K kind) { return kind == K::BackgroundBall || kind == K::WoodBall || kind == K::IceBall; }
bool IsBox(K kind) { return kind == K::BackgroundBox || kind == K::WoodBox || kind == K::IceBox; }

ObjectTemplate At(std::string name, Vec2 position, float scale = 1) {
    return ObjectTemplate{.name = std::move(name), .position = {position.x, position.y, 0}, .scale = {scale, scale, 1}};
}

// The renderer is the only component added here, and MakeTemplate relies on it being the last one
// when it sets flipX.
ObjectTemplate SpriteChild(std::string name, std::shared_ptr<Sprite> sprite, const BlockArt& art, float scale = 1,
                           int order = 0) {
    ObjectTemplate child = At(std::move(name), {}, scale);
    child.With("SpriteRenderer", {{"sprite", std::static_pointer_cast<Asset>(sprite)},
                                  {"material", std::static_pointer_cast<Asset>(art.sprite)},
                                  {"sortingOrder", order}});
    return child;
}

// Uses the same picture and scale as the block's sprite, so the two silhouettes match; only the
// material and the layer differ. BuildGameScene lists "Background" first among the sorting layers,
// which puts shadows behind the blocks.
ObjectTemplate DropShadowChild(std::shared_ptr<Sprite> sprite, const BlockArt& art, float scale = 1) {
    ObjectTemplate child = At("New Sprite - Drop Shadow", {}, scale);
    child.With("SpriteRenderer", {{"sprite", std::static_pointer_cast<Asset>(sprite)},
                                  {"material", std::static_pointer_cast<Asset>(art.dropShadow)},
                                  {"sortingLayer", std::string("Background")}});
    child.With("DropShadow");
    return child;
}

// Corner points around a unit square, lower left first, counter-clockwise.
void AddCornerPoints(ObjectTemplate& root) {
    // The names count from 1 and must match those in kCornerTriangles. Its order 1, 2, 4, 3 makes
    // the first triangle lower left, lower right, upper left and the second lower right, upper
    // left, upper right.
    const Vec2 corners[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) root.Child(At("Corner Point - " + std::to_string(i + 1), corners[i]));
}
// The same corners in the order whose triangles 0-1-2 and 1-2-3 cover the square.
const char* kCornerTriangles = "Corner Point - 1;Corner Point - 2;Corner Point - 4;Corner Point - 3";

// Flags follow from the kind, except where a row is picked out by its number; renumbering the
// catalogue means changing those tests too. The materials and the arrow are shared by all
// templates, not made per block.
TemplateFields BlockFields(const BlockRow& row, const BlockArt& art,
                           const std::shared_ptr<const TemplateAsset>& arrow) {
    const K kind = row.kind;
    TemplateFields fields{
        {"isTextured", true},
        {"materialSprite", std::static_pointer_cast<Asset>(art.sprite)},
        {"materialDropShadow", std::static_pointer_cast<Asset>(art.dropShadow)},
        {"description", row.description},
        {"gravityDirectionSpriteTemplate", std::const_pointer_cast<Asset>(std::static_pointer_cast<const Asset>(arrow))},
        {"canBePickedUp", false},
        {"isMetal", kind == K::Heavy || kind == K::Saw || kind == K::Turbine || kind == K::Cart ||
                        kind == K::MotoredCircle || kind == K::Hammer},
        {"isDiamond", row.number == 64},
        {"isGlass", kind == K::Glass},
        {"isWood", kind == K::WoodBall || kind == K::WoodBox},
        {"isIce", kind == K::IceBall || kind == K::IceBox},
        {"isCart", kind == K::Cart},
        {"canBeToggled", row.number == 85 || row.number == 86 || kind == K::MotorHinge || kind == K::MotoredCircle},
        {"makeNoSoundGroup", kind == K::Helium || kind == K::BackgroundBall || kind == K::BackgroundBox},
    };
    // A row without positive hit points leaves the field out, so the template does not override
    // what the component starts with.
    if (row.hitPoints > 0) fields.Set("hitPoints", row.hitPoints);
    return fields;
}

// Helium rises because its gravity scale is negative. Gravity blocks get a scale of zero, so the
// world's gravity does not pull them; MakeTemplate adds BlockGravity to them. Kinds that name no
// scale leave the field unset.
TemplateFields BodyFields(K kind) {
    switch (kind) {
        case K::Saw:
        case K::GravityBox:
        case K::BackgroundBall:
        case K::BackgroundBox: return {{"bodyType", std::string("static")}};
        case K::BlackHole: return {{"bodyType", std::string("kinematic")}};
        case K::Helium: return {{"bodyType", std::string("dynamic")}, {"gravityScale", -0.3f}};
        case K::Gravity: return {{"bodyType", std::string("dynamic")}, {"gravityScale", 0.0f}};
        default: return {{"bodyType", std::string("dynamic")}};
    }
}

// Heavy blocks come to 25 per square unit, the five times that the tip in the game promises;
// helium gets 1.
float DensityOf(K kind) {
    if (kind == K::Heavy) return kDensity * 5;
    if (kind == K::Helium) return 1;
    return kDensity;
}

// The outline decides the collider: none means a circle of the row's radius, box-like kinds get a
// box, and the rest a polygon of the outline's own points. The emptiness test must come first,
// since Extent of an empty outline would give a box of size zero.
void AddCollider(ObjectTemplate& root, const BlockRow& row) {
    TemplateFields fields{{"density", DensityOf(row.kind)},
                          {"friction", row.kind == K::IceBall || row.kind == K::IceBox ? 0.05f : kFriction},
                          {"isTrigger", row.kind == K::BlackHole || row.kind == K::GravityBox}};
    if (row.outline.empty()) {
        fields.Set("radius", row.radius);
        root.With("CircleCollider", std::move(fields));
    } else if (IsBox(row.kind) || row.kind == K::GravityBox || row.kind == K::Cart) {
        // Only the bounding box is kept, so for these kinds any notch in the outline is lost to
        // the collision shape.
        fields.Set("size", shapes::Extent(row.outline));
        root.With("BoxCollider", std::move(fields));
    } else {
        fields.Set("points", row.outline);
        root.With("PolygonCollider", std::move(fields));
    }
}

// No connectedBody is named, unlike for the cart's wheels. With a motor, the speed starts at 0
// under a large torque limit, so the joint resists turning instead of swinging freely.
void AddHingeToWorld(ObjectTemplate& root, bool motor) {
    root.With("HingeJoint", {{"anchor", Vec2{0, 0}}, {"useMotor", motor}, {"motorSpeed", 0.0f},
                             {"maxMotorTorque", motor ? 20000.0f : 0.0f}});
}

// Mesh-drawn blocks: the renderers of the mesh, its outline and the drop shadow, and the corner
// points. The meshes themselves are built to the level's measures when the block first becomes
// active (BlockBG), so the template holds none.
void AddMeshParts(ObjectTemplate& root, const BlockRow& row, const BlockArt& art) {
    const bool ball = IsBall(row.kind);
    const auto& material = row.kind == K::WoodBall || row.kind == K::WoodBox ? art.wood
                           : row.kind == K::IceBall || row.kind == K::IceBox ? art.ice
                                                                              : art.background1;
    root.With("MeshFilter");
    root.With("MeshRenderer", {{"material", std::static_pointer_cast<Asset>(material)}, {"sortingOrder", 1}});
    root.With("BlockBG", {{"materialDropShadow", std::static_pointer_cast<Asset>(art.dropShadow)}});

    // Order 0 keeps the outline beneath the mesh on the root, which has order 1.
    ObjectTemplate outline = At("Outlines", {});
    outline.With("MeshFilter");
    outline.With("MeshRenderer", {{"material", std::static_pointer_cast<Asset>(art.outline)}, {"sortingOrder", 0}});
    root.Child(std::move(outline));

    ObjectTemplate shadow = At("New Sprite - Drop Shadow", {});
    shadow.With("MeshFilter");
    shadow.With("MeshRenderer", {{"material", std::static_pointer_cast<Asset>(art.dropShadow)},
                                 {"sortingLayer", std::string("Background")}});
    shadow.With("DropShadow");
    root.Child(std::move(shadow));

    // A ball gets no square corners. The wooden one adds a single point of its own, and because it
    // takes the name "Corner Point - 1", it must not also go through AddCornerPoints, or two
    // children would share that name.
    if (!ball) AddCornerPoints(root);
    if (row.kind == K::WoodBall) {
        root.Child(At("Corner Point - 1", {1, 0}));  // flames within the radius
        root.With("BlockWood", {{"cornerPoints", std::string("Corner Point - 1")},
                                {"materialBurning", std::static_pointer_cast<Asset>(art.woodBurning)}});
    } else if (row.kind == K::WoodBox) {
        root.With("BlockWood", {{"cornerPoints", std::string(kCornerTriangles)},
                                {"materialBurning", std::static_pointer_cast<Asset>(art.woodBurning)}});
    }
}

void AddCartParts(ObjectTemplate& root, BlockArt& art) {
    root.With("BlockCart", {{"isOn", false}});
    root.Child(SpriteChild("New Sprite", art.Item(Item::CartBody), art));
    root.Child(DropShadowChild(art.Item(Item::CartBody), art));
    // Order -1 puts this sprite behind the cart's body at order 0. The scale of 1 passed here is
    // replaced two lines below, since the sprite needs different factors for x and y.
    ObjectTemplate up = SpriteChild("New Sprite - Up", art.Item(Item::CartUp), art, 1, -1);
    up.position = {-1, 0.3f, 0};
    up.scale = {0.5f, 0.3f, 1};
    root.Child(std::move(up));
    for (const auto& [name, x] : {std::pair{"Wheel - Left", -0.6f}, std::pair{"Wheel - Right", 0.6f}}) {
        ObjectTemplate wheel = At(name, {x, -0.2f});
        wheel.With("RigidBody", {{"bodyType", std::string("dynamic")}});
        wheel.With("CircleCollider", {{"radius", 0.22f}, {"density", kDensity}, {"friction", 0.9f}});
        // The wheel turns about its own centre, and connectedAnchor repeats the wheel's position
        // in the cart's coordinates, (-0.6, -0.2) on the left. Both must change together, or the
        // joint starts with its anchors apart.
        wheel.With("HingeJoint", {{"connectedBody", std::string("..")}, {"anchor", Vec2{0, 0}},
                                  {"connectedAnchor", Vec2{x, -0.2f}}, {"useMotor", false},
                                  {"maxMotorTorque", 400.0f}});
        // The scale is twice the collider radius of 0.22; change them together so that the picture
        // keeps fitting the wheel.
        wheel.Child(SpriteChild("Wheel Picture", art.Item(Item::CartWheel), art, 0.44f, 1));
        root.Child(std::move(wheel));
    }
}

void AddTwinkles(ObjectTemplate& root, const BlockRow& row) {
    // A shape radius of 0.5 is one unit across, so the block's full width and height serve as its
    // scale; a ball of radius 0.4 gives 0.8 by 0.8. At 8 particles a second living at most 0.8
    // seconds, about six are alive at once, well under the limit of 40.
    const Vec2 extent = row.outline.empty() ? Vec2{2 * row.radius, 2 * row.radius} : shapes::Extent(row.outline);
    ObjectTemplate twinkles = At("Particle System - Twinkles", {});
    twinkles.With("ParticleSystem", {{"looping", true}, {"playOnAwake", true}, {"duration", 1.0f},
                                     {"maxParticles", 40}, {"emissionRate", 8.0f}, {"lifetime", Vec2{0.4f, 0.8f}},
                                     {"speed", Vec2{0, 0.15f}}, {"size", Vec2{0.04f, 0.1f}},
                                     {"startColor", Color{1, 0.95f, 0.6f, 0.9f}}, {"shapeRadius", 0.5f},
                                     {"shapeScale", extent}, {"sortingOrder", 3}});
    root.Child(std::move(twinkles));
}

void AddBonusTwinkler(ObjectTemplate& root, const BlockRow& row) {
    if (row.outline.empty()) {
        root.With("Twinkler", {{"shape", std::string("Circle")}});
        return;
    }
    std::string names;
    std::vector<Vec2> points = row.outline;
    // An outline runs around the shape, so unchanged, the triangles 0-1-2 and 1-2-3 of a rectangle
    // would overlap and leave a part uncovered. Swapping the last two points mends that.
    if (points.size() == 4) points = {points[0], points[1], points[3], points[2]};  // triangles 0-1-2, 1-2-3
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string name = "Twinkle Vertex - " + std::to_string(i + 1);
        root.Child(At(name, points[i]));
        names += (i ? ";" : "") + name;
    }
    root.With("Twinkler", {{"shape", std::string(points.size() == 3 ? "Triangle" : "Long")}, {"vertices", names}});
}

// Always sets scale, and returns null when a row has no picture. Some pictures are scaled by the
// radius and others by the diameter: a radius of 0.5 gives a turbine 0.5 but an erase bomb 1.
std::shared_ptr<Sprite> PictureOf(const BlockRow& row, BlockArt& art, float& scale) {
    scale = 1;
    switch (row.kind) {
        case K::Glass: return art.Own(row, pictures::Look::Glass);
        case K::MotoredCircle: return art.Own(row, pictures::Look::Metal);
        case K::Saw: return art.Item(Item::Saw);
        case K::Turbine: scale = row.radius; return art.Item(Item::Turbine);
        case K::BlackHole: scale = row.radius; return art.Item(Item::BlackHole);
        case K::GravityBox: return art.Item(Item::GravityBoxArea);
        case K::Hammer: scale = 1.2f; return art.Item(Item::Hammer);
        case K::EraseBomb: scale = 2 * row.radius; return art.Item(Item::EraseBomb);
        case K::GravityChangePiece: scale = 2 * row.radius; return art.Item(Item::GravityChangePiece);
        case K::FlamePiece: scale = 2 * row.radius; return art.Item(Item::FlamePiece);
        default: {
            // Uses find because operator[] would insert an empty entry for a missing number.
            auto it = art.brickSprites.find(row.number);
            return it == art.brickSprites.end() ? nullptr : it->second;
        }
    }
}

// Every block gets the first four components; mesh-drawn kinds and carts then finish early with
// parts of their own. The others get a picture if there is one, then whatever their kind adds.
ObjectTemplate MakeTemplate(const BlockRow& row, BlockArt& art, const std::shared_ptr<const TemplateAsset>& arrow) {
    const K kind = row.kind;
    ObjectTemplate root{.name = row.name};
    root.With("b2Body");
    root.With("Block", BlockFields(row, art, arrow));
    root.With("RigidBody", BodyFields(kind));
    AddCollider(root, row);

    if (IsMeshDrawn(kind)) {
        AddMeshParts(root, row, art);
        return root;
    }
    if (kind == K::Cart) {
        AddCartParts(root, art);
        return root;
    }

    float scale = 1;
    if (std::shared_ptr<Sprite> picture = PictureOf(row, art, scale)) {
        ObjectTemplate sprite = SpriteChild("New Sprite", picture, art, scale);
        if (row.number == 44) sprite.components.back().fields.Set("flipX", true);
        root.Child(std::move(sprite));
        // The gravity box and the black hole, the two kinds whose colliders are triggers, cast no
        // shadow.
        if (kind != K::GravityBox && kind != K::BlackHole) root.Child(DropShadowChild(picture, art, scale));
    }

    switch (kind) {
        case K::Gravity:
            root.With("BlockGravity");
            AddTwinkles(root, row);
            break;
        case K::Glass:
            root.With("BlockGlass", {{"spritePhase1", std::static_pointer_cast<Asset>(art.Own(row, pictures::Look::GlassCrack1))},
                                     {"spritePhase2", std::static_pointer_cast<Asset>(art.Own(row, pictures::Look::GlassCrack2))}});
            break;
        case K::Hinged:
        case K::MotorHinge:
        case K::Turbine:
        case K::MotoredCircle: {
            // Of the four kinds sharing this case, only the motor hinge gets a powered joint. The
            // motored circle's joint is left without a motor, and its own component is added next
            // to it.
            const bool motor = kind == K::MotorHinge;
            AddHingeToWorld(root, motor);
            if (motor) root.With("BlockMotorHinge", {{"isOn", false}});
            if (kind == K::MotoredCircle) root.With("BlockMotoredCircle", {{"isOn", false}});
            if (kind != K::Turbine) {
                ObjectTemplate gear = SpriteChild("Hinge Gear", art.Item(Item::HingeGear), art, 1, 2);
                gear.With("HingeGear");
                root.Child(std::move(gear));
            }
            break;
        }
        case K::BlackHole: root.With("BlockBlackHole"); break;
        case K::GravityBox:
            AddCornerPoints(root);
            root.With("BlockGravityBox", {{"cornerPoints", std::string(kCornerTriangles)}});
            break;
        case K::Hammer: root.With("SpecialItem", {{"isHammer", true}}); break;
        case K::EraseBomb: root.With("SpecialItem", {{"isEraseBomb", true}}); break;
        case K::GravityChangePiece: root.With("SpecialItem", {{"isGravityChangePiece", true}}); break;
        case K::FlamePiece: root.With("SpecialItem", {{"isFlamePiece", true}}); break;
        case K::Bonus: AddBonusTwinkler(root, row); break;
        default: break;
    }
    return root;
}

// The art must be painted before any template is made, and the arrow template built before the
// loop, because each block refers to it. The art object itself goes at the end; what the templates
// use lives on through their shared pointers.
std::unique_ptr<BlockContent> BuildContent() {
    const std::vector<BlockRow>& rows = BlockRows();
    std::unique_ptr<BlockArt> art = PaintBlockArt(rows);

    ObjectTemplate arrow{.name = "Gravity Direction"};
    arrow.With("SpriteRenderer", {{"sprite", std::static_pointer_cast<Asset>(art->Item(Item::GravityArrow))},
                                  {"sortingOrder", 4}});
    auto arrowTemplate = std::make_shared<const TemplateAsset>(std::move(arrow));

    auto content = std::make_unique<BlockContent>();
    // Templates are keyed by number, so if two rows had the same number, the later would replace
    // the earlier.
    for (const BlockRow& row : rows)
        content->templates[row.number] = std::make_shared<const TemplateAsset>(MakeTemplate(row, *art, arrowTemplate));
    // The enum value is the array index, and FillBlockStorage reads 0, 1 and 2 as the first,
    // second and third game, so Game must keep counting from 0 in that order.
    for (Game game : {Game::Skewpoise1, Game::Skewpoise2, Game::Skewpoise3})
        content->brickTextures[static_cast<int>(game)] = art->sheets.Textures(game);
    content->bgMaterial1 = art->background1;
    content->bgMaterial2 = art->background2;
    content->bgMaterial4 = art->background4;
    return content;
}

}  // namespace

// The static is initialised on the first call, even if threads race for it, and that call bears
// the whole cost of painting. The reference stays valid until the program's statics are destroyed.
const BlockContent& GetBlockContent() {
    static const std::unique_ptr<BlockContent> content = BuildContent();
    return *content;
}

// The content is const, so filling one storage leaves it intact for the next scene.
void FillBlockStorage(BlockStorage& storage) {
    const BlockContent& content = GetBlockContent();
    storage.m_templates = content.templates;
    storage.m_bgMaterial1 = content.bgMaterial1;
    storage.m_bgMaterial2 = content.bgMaterial2;
    storage.m_bgMaterial4 = content.bgMaterial4;
    storage.m_brickTexturesSkewpoise1 = content.brickTextures[0];
    storage.m_brickTexturesSkewpoise2 = content.brickTextures[1];
    storage.m_brickTexturesSkewpoise3 = content.brickTextures[2];
}

}  // namespace skew
