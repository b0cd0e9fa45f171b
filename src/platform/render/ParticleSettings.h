#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"

namespace skew {

class Texture;

// A value drawn evenly between two bounds for each new particle.
struct FloatRange {
    float min = 0, max = 0;
};

// A number of particles let out at once, `time` seconds after Play (every cycle when looping).
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

// One particle emitted by hand; unset overrides take the system's start values.
struct ParticleEmitParams {
    Vec2 position;  // world units
    Vec2 velocity;  // world units per second
    std::optional<float> size;
    std::optional<Color> color;
    std::optional<float> lifetime;
};

// How a particle system emits, moves and shows its particles.
struct ParticleSettings {
    float duration = 1;  // seconds of one emission cycle
    bool looping = false;
    bool playOnAwake = true;
    int maxParticles = 1000;  // emission beyond this is dropped

    FloatRange startLifetime{1, 1};    // seconds
    FloatRange startSpeed{1, 1};       // world units per second, outwards from the centre
    FloatRange startSize{0.1f, 0.1f};  // world units
    Color startColor;
    float gravityModifier = 0;  // times standard gravity
    float emissionRate = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Particles start inside a circle of this radius about the object, stretched by shapeScale.
    float shapeRadius = 0.5f;
    Vec2 shapeScale{1, 1};

    Curve sizeOverLifetime;            // multiplies the start size
    Gradient colorOverLifetime;        // multiplies the start colour
    std::shared_ptr<Texture> texture;  // the material's texture, or a soft dot, when unset
};

}  // namespace skew
