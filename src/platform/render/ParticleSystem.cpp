#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Template.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace skew {
namespace {

// Size and colour over a life are read from tables of this many steps: a per-particle curve
// search would cost more than the rest of the particle's frame.
constexpr int kLifeSteps = 64;

// Ages and moves every particle; true when any has reached the end of its life. Without a
// branch, and with the columns known not to overlap, the compiler uses vector instructions;
// the dead, usually none or few, are taken out afterwards.
bool MoveAll(float* __restrict lived, const float* __restrict stepsPerSecond, float* __restrict x,
             float* __restrict y, const float* __restrict vx, float* __restrict vy, size_t count, float dt,
             float dvy) {
    int anyDead = 0;
    for (size_t i = 0; i < count; ++i) {
        lived[i] += dt * stepsPerSecond[i];
        anyDead |= lived[i] >= kLifeSteps;
        vy[i] += dvy;
        x[i] += vx[i] * dt;
        y[i] += vy[i] * dt;
    }
    return anyDead != 0;
}

// Per step of life: half the size in pixels per unit of start size, and the colour
// multipliers (256 = unchanged) or, when every particle started with one colour, the finished
// colour itself.
// Per step of life: half the size in target pixels, the colour factors of a particle's own
// start colour (of 256) and the colour of one in the system's shared start colour.
struct LifeTables {
    const float* half;
    const uint32_t (*tint)[4];
    const Rgba8* color;
};

// The particle columns drawing reads; color is null when all started in one colour.
struct Columns {
    const float* x;
    const float* y;
    const float* lived;
    const float* size;
    const Rgba8* color;
};

// World to the rasteriser's pixels (y down): one multiply-add per axis.
struct WorldToTarget {
    float scale, offsetX, offsetY;
};

// One corner of a particle's quad; the colour goes in with one four-byte copy.
inline void PutCorner(DrawVertex& vertex, float x, float y, const Rgba8& color, float u, float v) {
    vertex.x = x;
    vertex.y = y;
    std::memcpy(&vertex.r, &color, sizeof color);
    vertex.u = u;
    vertex.v = v;
}

// The quads of all particles. The output is known not to overlap the columns, so the compiler
// need not reload them after every store (colour bytes may alias anything).
void WriteQuads(DrawVertex* __restrict out, Columns in, size_t count, const LifeTables& tables,
                WorldToTarget to) {
    const float* __restrict x = in.x;
    const float* __restrict y = in.y;
    const float* __restrict lived = in.lived;
    const float* __restrict size = in.size;
    const Rgba8* __restrict color = in.color;
    for (size_t i = 0; i < count; ++i, out += 4) {
        const int step = static_cast<int>(lived[i]);  // below kLifeSteps: the dead are gone
        const float half = size[i] * tables.half[step];
        const float cx = x[i] * to.scale + to.offsetX, cy = to.offsetY - y[i] * to.scale;
        Rgba8 c = tables.color[step];
        if (color) {
            const uint32_t* f = tables.tint[step];
            const Rgba8 start = color[i];
            c = {static_cast<uint8_t>((start.r * f[0]) >> 8), static_cast<uint8_t>((start.g * f[1]) >> 8),
                 static_cast<uint8_t>((start.b * f[2]) >> 8), static_cast<uint8_t>((start.a * f[3]) >> 8)};
        }
        PutCorner(out[0], cx - half, cy + half, c, 0, 1);
        PutCorner(out[1], cx + half, cy + half, c, 1, 1);
        PutCorner(out[2], cx + half, cy - half, c, 1, 0);
        PutCorner(out[3], cx - half, cy - half, c, 0, 0);
    }
}

FloatRange RangeField(const TemplateFields& fields, const std::string& name, FloatRange fallback) {
    if (!fields.Has(name)) return fallback;
    const Vec2 both = fields.Get<Vec2>(name, {-1, -1});
    if (both.x >= 0) return {both.x, both.y};
    const float one = fields.Get<float>(name, fallback.min);
    return {one, one};
}

}  // namespace

struct ParticleSystem::DrawTables {
    float half[kLifeSteps];
    uint32_t tint[kLifeSteps][4];
    Rgba8 color[kLifeSteps];
    std::vector<Vec2> sizeKeys;
    std::vector<Gradient::Key> colorKeys;
    float ppu = 0;
    Color materialTint;
    Rgba8 shared;
    bool made = false;
};

ParticleSystem::ParticleSystem() : m_random(static_cast<uint32_t>(Random::Range(1, 0x7fffffff))) {
    JoinFramePass(kSimulated);
}

ParticleSystem::~ParticleSystem() = default;

const ParticleSystem::DrawTables& ParticleSystem::TablesFor(float ppu, Color tint) {
    if (!m_tables) m_tables = std::make_unique<DrawTables>();
    DrawTables& made = *m_tables;
    if (made.made && made.ppu == ppu && made.materialTint == tint && made.shared == m_sharedColor &&
        made.sizeKeys == settings.sizeOverLifetime.Keys() && made.colorKeys == settings.colorOverLifetime.Keys())
        return made;
    made.made = true;
    made.ppu = ppu;
    made.materialTint = tint;
    made.shared = m_sharedColor;
    made.sizeKeys = settings.sizeOverLifetime.Keys();
    made.colorKeys = settings.colorOverLifetime.Keys();
    const Color shared = m_sharedColor.ToColor();
    for (int s = 0; s < kLifeSteps; ++s) {
        const float t = (s + 0.5f) / kLifeSteps;
        made.half[s] = settings.sizeOverLifetime.Evaluate(t) * ppu * 0.5f;
        const Color c = settings.colorOverLifetime.Evaluate(t);
        const Color tinted{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        const float channels[4] = {tinted.r, tinted.g, tinted.b, tinted.a};
        for (int k = 0; k < 4; ++k)
            made.tint[s][k] = static_cast<uint32_t>(std::clamp(channels[k], 0.0f, 1.0f) * 256.0f + 0.5f);
        made.color[s] = Rgba8::FromColor(
            {shared.r * tinted.r, shared.g * tinted.g, shared.b * tinted.b, shared.a * tinted.a});
    }
    return made;
}

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int kSize = 32;
        auto texture = Texture::Create(kSize, kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float edge = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                texture->SetPixel(x, y, {1, 1, 1, std::min(1.0f, edge * 2.5f)});
            }
        }
        return texture;
    }();
    return dot;
}

void ParticleSystem::OnCreate() {
    if (settings.playOnAwake) Play();
}

void ParticleSystem::Reserve() {
    const size_t capacity = static_cast<size_t>(std::max(settings.maxParticles, 0));
    if (m_x.size() == capacity) return;
    m_count = std::min(m_count, capacity);
    for (auto* column : {&m_x, &m_y, &m_vx, &m_vy, &m_lived, &m_stepsPerSecond, &m_size})
        column->resize(capacity);
    m_color.resize(capacity);
}

void ParticleSystem::Play() {
    if (m_emitting) return;
    Reserve();
    m_emitting = true;
    m_cycleTime = 0;
    m_burstsDoneUntil = -1;  // bursts at time 0 go out with the next advance, before drawing
    m_emissionDebt = 0;
}

void ParticleSystem::Stop() { m_emitting = false; }

void ParticleSystem::Clear() { m_count = 0; }

void ParticleSystem::NoteColor(Rgba8 color) {
    if (m_count == 0) {
        m_sharedColor = color;
        m_allShareColor = true;
    } else if (!(color == m_sharedColor)) {
        m_allShareColor = false;
    }
}

uint32_t ParticleSystem::NextRandom() {
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    return m_random;
}

float ParticleSystem::Between(FloatRange range) {
    const float unit = static_cast<float>(NextRandom() >> 8) * (1.0f / 16777216.0f);
    return range.min + (range.max - range.min) * unit;
}

void ParticleSystem::Emit(int count) {
    const GameObject& object = Object();
    const Vec2 centre = object.Position().XY();
    const Vec3 scale = object.WorldScale();
    const float rotation = object.Rotation();
    for (int i = 0; i < count; ++i) {
        const float angle = Between({0, 2 * kPi});
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        // The square root spreads starts evenly over the disc rather than bunching at the centre.
        const float radius = settings.shapeRadius * std::sqrt(Between({0, 1}));
        const Vec2 local{direction.x * radius * settings.shapeScale.x * scale.x,
                         direction.y * radius * settings.shapeScale.y * scale.y};
        Emit(ParticleEmitParams{centre + Rotate(local, rotation),
                                Rotate(direction, rotation) * Between(settings.startSpeed),
                                {},
                                {},
                                {}});
    }
}

void ParticleSystem::Emit(const ParticleEmitParams& particle) {
    Reserve();
    if (m_count >= m_x.size()) return;
    const float lifetime = particle.lifetime.value_or(Between(settings.startLifetime));
    if (!(lifetime > 0)) {
        Log("ParticleSystem::Emit: lifetime " + std::to_string(lifetime) +
            " is not positive, nothing emitted");
        return;
    }
    const Rgba8 color = Rgba8::FromColor(particle.color.value_or(settings.startColor));
    NoteColor(color);
    const size_t i = m_count++;
    m_x[i] = particle.position.x;
    m_y[i] = particle.position.y;
    m_vx[i] = particle.velocity.x;
    m_vy[i] = particle.velocity.y;
    m_lived[i] = 0;
    m_stepsPerSecond[i] = kLifeSteps / lifetime;
    m_size[i] = particle.size.value_or(Between(settings.startSize));
    m_color[i] = color;
}

Vec2 ParticleSystem::ParticlePosition(size_t index) const {
    if (index >= m_count) {
        Log("ParticleSystem::ParticlePosition: no particle " + std::to_string(index));
        return {};
    }
    return {m_x[index], m_y[index]};
}

Vec2 ParticleSystem::ParticleVelocity(size_t index) const {
    if (index >= m_count) {
        Log("ParticleSystem::ParticleVelocity: no particle " + std::to_string(index));
        return {};
    }
    return {m_vx[index], m_vy[index]};
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : settings.bursts)
        if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::Kill(size_t index) {
    const size_t last = --m_count;
    m_x[index] = m_x[last];
    m_y[index] = m_y[last];
    m_vx[index] = m_vx[last];
    m_vy[index] = m_vy[last];
    m_lived[index] = m_lived[last];
    m_stepsPerSecond[index] = m_stepsPerSecond[last];
    m_size[index] = m_size[last];
    m_color[index] = m_color[last];
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    if (MoveAll(m_lived.data(), m_stepsPerSecond.data(), m_x.data(), m_y.data(), m_vx.data(), m_vy.data(),
                m_count, dt, kGravity * settings.gravityModifier * dt)) {
        for (size_t i = 0; i < m_count;) {
            if (m_lived[i] >= kLifeSteps) {
                Kill(i);  // the last particle moves here and is looked at next
            } else {
                ++i;
            }
        }
    }

    if (m_emitting) {
        m_cycleTime += dt;
        m_emissionDebt += settings.emissionRate * std::min(dt, settings.duration);
        const int due = static_cast<int>(m_emissionDebt);
        m_emissionDebt -= static_cast<float>(due);
        Emit(due);
        EmitBursts(m_burstsDoneUntil, std::min(m_cycleTime, settings.duration));
        m_burstsDoneUntil = m_cycleTime;
        if (m_cycleTime >= settings.duration) {
            if (settings.looping && settings.duration > 0) {
                m_cycleTime = std::fmod(m_cycleTime, settings.duration);
                EmitBursts(-1, m_cycleTime);
                m_burstsDoneUntil = m_cycleTime;
            } else {
                m_emitting = false;
            }
        }
    }
}

Rect ParticleSystem::WorldBounds() const {
    if (m_count == 0) return WorldBoundsOf({});
    float lowX = m_x[0], highX = m_x[0], lowY = m_y[0], highY = m_y[0], largest = 0;
    for (size_t i = 0; i < m_count; ++i) {
        lowX = std::min(lowX, m_x[i]);
        highX = std::max(highX, m_x[i]);
        lowY = std::min(lowY, m_y[i]);
        highY = std::max(highY, m_y[i]);
        largest = std::max(largest, m_size[i]);
    }
    // The size curve may grow a particle past its start size.
    float growth = 1;
    for (const Vec2& key : settings.sizeOverLifetime.Keys()) growth = std::max(growth, key.y);
    const float margin = largest * growth / 2;
    return {lowX - margin, lowY - margin, highX - lowX + 2 * margin, highY - lowY + 2 * margin};
}

void ParticleSystem::Draw(DrawList& list) {
    // A burst can fill a system in one frame (a strike: tens of thousands of pieces); its
    // quads' indices are made while the system waits, not in that frame.
    list.PrepareQuads(static_cast<size_t>(std::max(settings.maxParticles, 0)));
    if (m_count == 0) return;
    const Texture* texture = settings.texture.get();
    if (!texture && SharedMaterial()) texture = SharedMaterial()->mainTexture.get();
    if (!texture) texture = DefaultTexture().get();

    const float ppu = Camera::PixelsPerUnit();
    const Vec2 camera = Camera::Position();
    const float offsetX = list.Width() * 0.5f - camera.x * ppu;
    const float offsetY = list.Height() * 0.5f + camera.y * ppu;

    const DrawTables& made = TablesFor(ppu, SharedMaterial() ? SharedMaterial()->color : Color{});
    const LifeTables tables{made.half, made.tint, made.color};
    DrawVertex* out = list.AddQuads(texture, Key(), m_count).data();
    WriteQuads(
        out,
        {m_x.data(), m_y.data(), m_lived.data(), m_size.data(), m_allShareColor ? nullptr : m_color.data()},
        m_count, tables, {ppu, offsetX, offsetY});
}

void ParticleSystem::ApplyTemplateFields(const TemplateFields& fields) {
    ApplyRendererFields(fields);
    ParticleSettings& s = settings;
    s.duration = fields.Get<float>("duration", s.duration);
    s.looping = fields.Get<bool>("looping", s.looping);
    s.playOnAwake = fields.Get<bool>("playOnAwake", s.playOnAwake);
    s.maxParticles = fields.Get<int>("maxParticles", s.maxParticles);
    s.startLifetime = RangeField(fields, "lifetime", s.startLifetime);
    s.startSpeed = RangeField(fields, "speed", s.startSpeed);
    s.startSize = RangeField(fields, "size", s.startSize);
    s.startColor = fields.Get<Color>("startColor", s.startColor);
    s.gravityModifier = fields.Get<float>("gravityModifier", s.gravityModifier);
    s.emissionRate = fields.Get<float>("emissionRate", s.emissionRate);
    if (fields.Has("burstCount")) s.bursts = {{0, fields.Get<int>("burstCount", 0)}};
    s.shapeRadius = fields.Get<float>("shapeRadius", s.shapeRadius);
    s.shapeScale = fields.Get<Vec2>("shapeScale", s.shapeScale);
    if (fields.Has("sizeOverLifetime"))
        s.sizeOverLifetime = Curve(fields.Get<std::vector<Vec2>>("sizeOverLifetime", {}));
    if (fields.Has("colorOverLifetimeFrom") || fields.Has("colorOverLifetimeTo"))
        s.colorOverLifetime = Gradient::Linear(fields.Get<Color>("colorOverLifetimeFrom", Color{}),
                                               fields.Get<Color>("colorOverLifetimeTo", Color{}));
    if (auto texture = fields.GetAsset<Texture>("texture")) s.texture = std::move(texture);
}

}  // namespace skew
