#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/ParticleSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace skew {

// Emits, moves and draws particles in world space. The back end advances every system with
// the scaled frame time just before drawing. Particles live in flat arrays sized once for
// maxParticles; a dead particle's slot is filled by the last one, so nothing is allocated
// per particle.
class ParticleSystem : public Renderer {
public:
    static constexpr float kGravity = -9.81f;  // world units per second squared

    ParticleSystem();
    ~ParticleSystem() override;

    ParticleSettings settings;

    // Starts an emission cycle unless one is running; its bursts at time 0 go out with the
    // next advance, which comes before the frame is drawn.
    void Play();
    void Stop();   // no more emission; living particles finish their lives
    void Clear();  // removes every particle at once
    // While emitting or while any particle lives.
    bool IsPlaying() const { return m_emitting || m_count > 0; }
    bool IsEmitting() const { return m_emitting; }

    void Emit(int count);  // at random places of the shape, with the start values
    void Emit(const ParticleEmitParams& particle);
    size_t ParticleCount() const { return m_count; }
    Vec2 ParticlePosition(size_t index) const;
    Vec2 ParticleVelocity(size_t index) const;

    // Emission, ageing and movement over dt seconds.
    void Simulate(float dt);
    void Draw(DrawList& list) override;
    Rect WorldBounds() const override;  // walks every particle: for picking, not every frame

    // A soft white dot, the texture of systems that name none.
    static const std::shared_ptr<Texture>& DefaultTexture();

    void OnCreate() override;
    // duration, looping, playOnAwake, maxParticles, lifetime, speed, size (floats, or Vec2
    // ranges), startColor, gravityModifier, emissionRate, burstCount (at time 0), shapeRadius,
    // shapeScale, sizeOverLifetime (Vec2 keys), colorOverLifetimeFrom/To, texture, and the
    // renderer fields.
    void ApplyTemplateFields(const TemplateFields& fields) override;

private:
    // A particle's size and colour at each step of its life as drawn, and what they were made
    // from: they are made again only when one of those changes, not for every frame.
    struct DrawTables;
    const DrawTables& TablesFor(float ppu, Color tint);

    void Reserve();
    void EmitBursts(float from, float to);
    void Kill(size_t index);
    void NoteColor(Rgba8 color);
    float Between(FloatRange range);
    uint32_t NextRandom();

    std::vector<float> m_x, m_y, m_vx, m_vy, m_size;
    // How much of its life a particle has had, counted in the steps of the size and colour
    // tables (0 at birth, the number of steps at death), so drawing indexes them directly; and
    // how many steps a second takes.
    std::vector<float> m_lived;
    std::vector<float> m_stepsPerSecond;
    std::vector<Rgba8> m_color;  // start colour
    size_t m_count = 0;
    // Usually every particle starts in the system's colour, and drawing can skip the sums.
    Rgba8 m_sharedColor;
    bool m_allShareColor = true;
    bool m_emitting = false;
    float m_cycleTime = 0;
    float m_burstsDoneUntil = -1;  // cycle time up to which bursts have gone out
    float m_emissionDebt = 0;
    uint32_t m_random;
    std::unique_ptr<DrawTables> m_tables;
};

}  // namespace skew
