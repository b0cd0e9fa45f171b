// The end of a block: vanishing with points, particles and sounds, the explosions that burst
// its picture or mesh into pieces, the crack burst of glass, and the drop test of a held block.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "blocks/Block.h"
#include "blocks/BlockBG.h"
#include "blocks/BlockWood.h"
#include "blocks/RegistryFreeze.h"
#include "blocks/RoundPoints.h"
#include "blocks/SceneLookup.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSampling.h"

namespace skew {
namespace {

constexpr float kExplosionStep = 0.025f;
constexpr float kCrackStep = 0.1f;
constexpr float kPieceJitter = 0.03f;      // random offset of a piece from its grid point
constexpr float kJitterSteps = 4095;       // offsets of 12 bits, 0 to 4095
constexpr float kJitterSteps2 = 16777215;  // both offsets, 24 bits
constexpr float kPieceSpeedFactor = 3;     // pieces fly out at 3 times their distance from the centre
constexpr float kOpaqueAlpha = 0.1f;       // texels at or below this alpha are not part of the picture
constexpr float kCircleShrink = 0.2f;      // drop test: radius
constexpr float kBoxShrink = 0.4f;         // drop test: width and height
constexpr float kPolygonShrink = 0.2f;     // drop test: outline points moved inwards
constexpr float kPolygonProbe = 0.025f;    // distance of the inside probes around an outline point
constexpr float kSmallestSize = 0.01f;     // a shrunk collider keeps at least this size
// A grid wider than this many points along one side is not a block: something went wrong.
constexpr double kMaxGridPoints = 100000;
constexpr float kPointSpriteSeconds = 2;
constexpr int kWoodBallId = 95;
constexpr int kIceBallId = 97;

// The grid of an explosion over a world box, both ends included, counted in whole points so
// that float steps cannot miss the end or never reach it. Empty for a box or step that is not
// finite or is inverted.
struct Grid {
    float minX = 0, minY = 0, step = 0;
    int columns = 0, rows = 0;

    static Grid Over(const Rect& box, float step) {
        Grid grid;
        const float maxX = box.x + box.width, maxY = box.y + box.height;
        if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(maxX) || !std::isfinite(maxY) ||
            !std::isfinite(step) || step <= 0 || box.x > maxX || box.y > maxY)
            return grid;
        // The tolerance keeps an end that lies exactly on the grid from being lost to rounding.
        const double columns = std::floor((static_cast<double>(maxX) - box.x) / step + 1e-4) + 1;
        const double rows = std::floor((static_cast<double>(maxY) - box.y) / step + 1e-4) + 1;
        if (columns > kMaxGridPoints || rows > kMaxGridPoints) {
            Log("Block: explosion grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                " points skipped");
            return grid;
        }
        grid = {box.x, box.y, step, static_cast<int>(columns), static_cast<int>(rows)};
        return grid;
    }
    Vec2 At(int column, int row) const {
        return {minX + static_cast<float>(column) * step, minY + static_cast<float>(row) * step};
    }
};

constexpr float kByteToUnit = 1.0f / 255;

// Runs one fixed physics step at once, whatever the automatic stepping was doing.
void StepPhysicsOnce(PhysicsWorld& physics) {
    const bool automatic = physics.IsAutoStepping();
    physics.SetAutoStepping(false);
    physics.StepOnce();
    physics.SetAutoStepping(automatic);
}

}  // namespace

void Block::Vanish(bool givePoints, bool explode, bool playExplosionSound) {
    if (m_isVanishing) return;
    if (playExplosionSound) PlayBlockExplosionSound();
    m_isVanishing = true;
    if (m_pointSprite) TheRoundPoints().FadeAway(m_pointSprite.Get());
    m_canBePickedUp = false;
    GameObject& object = Object();
    // At once, not at the end of the frame: every later scan of the registry's children in
    // this frame must already miss it.
    object.SetParent(nullptr);
    FreezeInRegistry(object);
    if (auto* wood = GetComponent<BlockWood>()) wood->StopBurning();
    if (explode) {
        if (m_blockSprite) {
            ExplodeSprite(*m_blockSprite, kExplosionStep);
            if (m_isCart) {
                for (const char* wheel : {"Wheel - Left", "Wheel - Right"}) {
                    GameObject* hub = object.FindChild(wheel);
                    GameObject* picture = hub && hub->ChildCount() > 0 ? hub->Child(0) : nullptr;
                    if (auto* renderer = picture ? picture->GetComponent<SpriteRenderer>() : nullptr)
                        ExplodeSprite(*renderer, kExplosionStep);
                }
                GameObject* up = object.FindChild("New Sprite - Up");
                if (auto* renderer = up ? up->GetComponent<SpriteRenderer>() : nullptr)
                    ExplodeSprite(*renderer, kExplosionStep);
            }
        } else {
            ExplodeMesh();
        }
    }
    // The record is read from the object: a block can leave play before its first activation.
    const auto* record = GetComponent<b2Body>();
    if (givePoints && record) {
        TheRoundPoints().Show(record->points, object.Position(), kPointSpriteSeconds);
        TheRoundPoints().Add(record->points);
    }
    if (m_isGlass) PlayGlassBreakSound();
    if (auto* background = GetComponent<BlockBG>()) background->Quit();
    GetScene().Destroy(object);
}

void Block::EmitExplosionParticle(Vec2 at, Vec2 centre, Color color) {
    if (!m_particlesExplosions) return;
    // One draw gives both offsets, from its upper and lower twelve bits: a burst draws tens of
    // thousands of them in one frame.
    const auto bits = static_cast<uint32_t>(Random::Value() * kJitterSteps2);
    const float dx = static_cast<float>(bits >> 12) * (2 * kPieceJitter / kJitterSteps) - kPieceJitter;
    const float dy = static_cast<float>(bits & 4095u) * (2 * kPieceJitter / kJitterSteps) - kPieceJitter;
    m_emitExplosion.position = at + Vec2{dx, dy};
    m_emitExplosion.velocity = (at - centre) * kPieceSpeedFactor;
    m_emitExplosion.color = color;
    m_particlesExplosions->Emit(m_emitExplosion);
}

void Block::ExplodeSprite(SpriteRenderer& sprite, float step) {
    // Looked up here too: a block can break before its first activation.
    if (!m_particlesExplosions)
        m_particlesExplosions = FindParticleSystem(GetScene(), "Particle System - Explosions");
    const Grid grid = Grid::Over(sprite.WorldBounds(), step);
    const Sprite* picture = sprite.GetSprite().get();
    const Texture* texture = picture ? picture->GetTexture().get() : nullptr;
    if (!texture) return;
    const TexelMapping mapping = TexelMapping::Of(sprite);
    const PixelReader pixels(*texture, mapping.rect);
    const Vec2 centre = sprite.Object().Position().XY();
    const Color tint = sprite.GetColor();
    const float tintR = tint.r * kByteToUnit, tintG = tint.g * kByteToUnit, tintB = tint.b * kByteToUnit,
                tintA = tint.a * kByteToUnit;
    const uint8_t opaque = static_cast<uint8_t>(kOpaqueAlpha * 255);  // alpha bytes above it count
    // The texels come from the picture's kept texels: in a window its pixels live on the GPU.
    for (int j = 0; j < grid.rows; ++j) {
        for (int i = 0; i < grid.columns; ++i) {
            const Vec2 g = grid.At(i, j);
            const Vec2 texel = mapping.Texel(g);
            if (texel.x < 0 || texel.y < 0) continue;
            const Rgba8 p = pixels.At(texel);
            if (p.a <= opaque) continue;
            EmitExplosionParticle(g, centre, {p.r * tintR, p.g * tintG, p.b * tintB, p.a * tintA});
        }
    }
}

void Block::ExplodeMesh() {
    if (!m_particlesExplosions)
        m_particlesExplosions = FindParticleSystem(GetScene(), "Particle System - Explosions");
    GameObject& object = Object();
    if (!m_blockMesh) m_blockMesh = GetComponent<MeshRenderer>();
    if (!m_blockMesh) return;
    const auto* record = GetComponent<b2Body>();
    if (!record) return;
    const Grid grid = Grid::Over(m_blockMesh->WorldBounds(), kExplosionStep);
    const Vec2 centre = object.Position().XY();
    const MeshColor color(object, m_blockMesh.Get());

    if (record->iD == kWoodBallId || record->iD == kIceBallId) {
        const float radius = static_cast<float>(record->radius);
        for (int i = 0; i < grid.columns; ++i)
            for (int j = 0; j < grid.rows; ++j) {
                const Vec2 g = grid.At(i, j);
                const Vec2 d = g - centre;
                if (Dot(d, d) <= radius * radius) EmitExplosionParticle(g, centre, color.At(g));
            }
        return;
    }
    Vec2 c[4];
    for (int k = 0; k < 4; ++k) {
        GameObject* corner = object.FindChild("Corner Point - " + std::to_string(k + 1));
        if (!corner) return;
        c[k] = corner->Position().XY();
    }
    for (int i = 0; i < grid.columns; ++i)
        for (int j = 0; j < grid.rows; ++j) {
            const Vec2 g = grid.At(i, j);
            if (IsPointInsideTriangle(g.x, g.y, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y) ||
                IsPointInsideTriangle(g.x, g.y, c[2].x, c[2].y, c[3].x, c[3].y, c[0].x, c[0].y))
                EmitExplosionParticle(g, centre, color.At(g));
        }
}

Vec2 Block::TextureSpaceCoord(const SpriteRenderer& sprite, Vec3 world) {
    return TexelMapping::Of(sprite).Texel(world.XY());
}

// A block whose sprite is gone (a mesh-drawn block, or one torn down) has nothing to crack
// into pieces; it still sounds.
void Block::CrackGlass() {
    if (m_blockSprite) ExplodeSprite(*m_blockSprite, kCrackStep);
    PlayGlassCrackSound();
}

bool Block::IsTouchingABlock() {
    PhysicsWorld& physics = GetScene().Physics();
    int touching = 0;
    if (auto* circle = GetComponent<CircleCollider>()) {
        const float radius = circle->Radius();
        circle->SetRadius(std::max(radius - kCircleShrink, kSmallestSize));
        StepPhysicsOnce(physics);
        touching = CountTouchingBlocks();
        circle->SetRadius(radius);
    }
    if (auto* box = GetComponent<BoxCollider>()) {
        const Vec2 size = box->Size();
        box->SetSize(
            {std::max(size.x - kBoxShrink, kSmallestSize), std::max(size.y - kBoxShrink, kSmallestSize)});
        StepPhysicsOnce(physics);
        touching = CountTouchingBlocks();
        box->SetSize(size);
    }
    if (auto* polygon = GetComponent<PolygonCollider>()) {
        const std::vector<Vec2> outline = polygon->Points();
        std::vector<Vec2> shrunk = outline;
        for (Vec2& p : shrunk) {
            // The probes around the point that fall inside the outline point inwards.
            Vec2 inwards;
            for (int j = -1; j <= 1; ++j)
                for (int k = -1; k <= 1; ++k) {
                    if (j == 0 && k == 0) continue;
                    const Vec2 offset{static_cast<float>(j) * kPolygonProbe,
                                      static_cast<float>(k) * kPolygonProbe};
                    if (ContainsPoint(outline, p + offset)) inwards += offset;
                }
            const float length = inwards.Length();
            if (length > 0) p += inwards * (kPolygonShrink / length);
        }
        polygon->SetPoints(std::move(shrunk));
        StepPhysicsOnce(physics);
        touching = CountTouchingBlocks();
        polygon->SetPoints(outline);
    }
    return touching > 0;
}

bool Block::ContainsPoint(std::span<const Vec2> polygon, Vec2 q) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = polygon[i], b = polygon[j];
        if (((q.y >= a.y && q.y < b.y) || (q.y < a.y && q.y >= b.y)) &&
            q.x < a.x + (q.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

bool Block::IsPointInsideTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                                  float cy) {
    const Vec2 p{px, py}, a{ax, ay}, b{bx, by}, c{cx, cy};
    const float d1 = Cross(p - c, b - c);
    const float d2 = Cross(p - a, c - a);
    const float d3 = Cross(p - b, a - b);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

}  // namespace skew
