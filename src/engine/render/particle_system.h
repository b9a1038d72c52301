#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/render/draw_list.h"
#include "engine/render/gradient.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

/// A value drawn uniformly from [min, max] (a constant when they are equal).
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float min_, float max_) : min(min_), max(max_) {}
};

enum class SimulationSpace { Local, World };
enum class EmitterShape {
    /// Directions within `angle` degrees of the object's up, from a disc of `radius`.
    Cone,
    /// Outward directions within `arc` degrees from the object's right, from a disc of `radius`.
    Circle,
};

/// A burst of `count` particles `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// One live particle; positions are in the simulation space.
struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;
    float angularVelocity = 0.0f;
    Color color;
};

/// A simple particle emitter simulated after each frame's updates on game time, with the
/// engine's random source. Play, Stop and Clear act on the particle systems of the children too
/// unless told otherwise.
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        /// Seconds of one emission cycle.
        float duration = 5.0f;
        bool loop = true;
        MinMax startDelay = 0.0f;
        MinMax startLifetime = 5.0f;
        MinMax startSpeed = 5.0f;
        /// World units.
        MinMax startSize = 1.0f;
        /// Degrees.
        MinMax startRotation = 0.0f;
        Color startColor = Color::White();
        /// Multiplies a gravity of 9.81 units per second squared, downwards.
        float gravityModifier = 0.0f;
        /// Fraction of the speed lost per second (smoke slowing down).
        float drag = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        /// Particles per second.
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
    };
    struct ShapeModule {
        EmitterShape shape = EmitterShape::Cone;
        float angle = 25.0f;
        float radius = 1.0f;
        float arc = 360.0f;
    };
    struct OverLifetimeModule {
        /// Colour multiplier over the particle's life (0 at birth, 1 at death).
        bool colorEnabled = false;
        Gradient color;
        /// Size multiplier blended from start to end over the life.
        bool sizeEnabled = false;
        float sizeStart = 1.0f;
        float sizeEnd = 1.0f;
        /// Degrees per second.
        MinMax angularVelocity = 0.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    OverLifetimeModule overLifetime;

    /// The particles' picture; without one they are plain squares.
    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    BlendMode GetBlendMode() const { return blend_; }
    void SetBlendMode(BlendMode blend) { blend_ = blend; }

    /// Starts a cycle from the beginning unless already playing.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Emits `count` particles at once.
    void Emit(int count);

    /// True from Play until Stop, or until a non-looping cycle ended and its particles died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    /// Playing or with live particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int GetParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    /// Seconds into the current cycle.
    float GetTime() const { return time_; }

    /// Advances the simulation by `deltaTime` seconds (LateUpdate does it every frame).
    void Simulate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Draw(DrawListWriter& writer, const Affine2& worldToPixels) override;

private:
    std::vector<ParticleSystem*> childSystems_;  // scratch of ForEachSystem
    template <class Action>
    void ForEachSystem(bool withChildren, Action action);
    void Spawn();
    void Emitting(float from, float to);

    std::shared_ptr<const Sprite> sprite_;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float delay_ = 0.0f;
    float emitAccumulator_ = 0.0f;
};

}  // namespace engine
