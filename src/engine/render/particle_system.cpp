/*
 * Runs a particle emitter: Play arms a cycle, LateUpdate passes the frame's time to Simulate, and
 * Simulate ages the particles, then walks the cycle clock through Emitting, which works out how
 * many to add and leaves the making to Spawn. Draw turns each live particle into one quad.
 * playing_ and emitting_ are separate because emission can be over while particles are still in
 * flight. Simulate does not look at playing_ when moving particles, so those left by Stop live on,
 * while OnDisable drops them.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/affine2.h"
#include "engine/render/draw_list_writer.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kShortestCycle = 0.01f;

float Pick(const MinMax& range) {
    // A constant draws nothing, so that fixed settings leave the game's random sequence alone.
    if (range.min == range.max) return range.min;
    return Engine::Get().GetRandom().Range(range.min, range.max);
}

Vec2 Direction(float degrees) {
    float radians = degrees * kDegToRad;
    return {std::cos(radians), std::sin(radians)};
}

}  // namespace

template <class Action>
void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    // Kept between calls: effects are played and stopped on every hoop pass.
    childSystems_.clear();
    GetGameObject().GetComponentsInChildren(childSystems_);
    for (ParticleSystem* system : childSystems_)
        action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        // playing_ stays set after a one-shot cycle has stopped emitting, so Play does nothing
        // until the last particle has died, or Stop has reset the flag.
        if (system.playing_ || !system.IsActiveAndEnabled()) return;
        system.playing_ = true;
        system.emitting_ = true;
        system.time_ = 0.0f;
        system.emitAccumulator_ = 0.0f;
        system.delay_ = std::max(0.0f, Pick(system.main.startDelay));
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& system) {
        system.playing_ = false;
        system.emitting_ = false;
        if (clear) system.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // Particles over the limit are dropped, not postponed: Emitting has already taken them off its
    // accumulator.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Vec2 position;
    Vec2 direction;
    if (shape.shape == EmitterShape::Cone) {
        // 90 degrees points up, so an angle of 25 gives directions from 65 to 115 degrees. The
        // start point lies on the local x axis, within the radius to either side.
        direction = Direction(90.0f + Pick({-shape.angle, shape.angle}));
        position = {Pick({-shape.radius, shape.radius}), 0.0f};
    } else {
        direction = Direction(Pick({0.0f, shape.arc}));
        position = direction * Pick({0.0f, shape.radius});
    }
    Particle particle;
    particle.velocity = direction * Pick(main.startSpeed);
    if (main.simulationSpace == SimulationSpace::World) {
        Affine2 world = GetWorldMatrix(GetTransform());
        position = world.Apply(position);
        // Only the rotation is applied to the velocity, so scaling the object spreads the start
        // points but leaves the speed as picked.
        float turn = world.GetRotation();
        particle.velocity = Affine2::TRS({}, turn, {1.0f, 1.0f}).ApplyVector(particle.velocity);
    }
    particle.position = position;
    // The floor keeps the age / lifetime division in Draw away from zero.
    particle.lifetime = std::max(1e-3f, Pick(main.startLifetime));
    particle.size = Pick(main.startSize);
    particle.rotation = Pick(main.startRotation);
    particle.angularVelocity = Pick(overLifetime.angularVelocity);
    particle.color = main.startColor;
    particles_.push_back(particle);
}

void ParticleSystem::Emitting(float from, float to) {
    if (!emission.enabled) return;
    // The fraction is carried over, so slow rates still emit: at 10 per second, steps of 0.016 s
    // add 0.16 each, and the seventh reaches 1.12, emits one particle and keeps 0.12.
    emitAccumulator_ += emission.rateOverTime * (to - from);
    int count = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(count);
    for (const ParticleBurst& burst : emission.bursts) {
        // The window is half-open, so a burst on the boundary between two steps of a cycle fires
        // in the later one only.
        if (burst.time >= from && burst.time < to) count += burst.count;
    }
    Emit(count);
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = 0.0f;
    // Clamped so that a long step stops a particle instead of reversing it: drag 5 over 0.3 s
    // would give a factor of -0.5.
    float keep = std::max(0.0f, 1.0f - main.drag * deltaTime);
    // Existing particles move before new ones are emitted, so a particle born in this call stays
    // at age 0 until the next.
    for (Particle& p : particles_) {
        p.age += deltaTime;
        p.velocity.y -= kGravity * main.gravityModifier * deltaTime;
        p.velocity *= keep;
        p.position += p.velocity * deltaTime;
        p.rotation += p.angularVelocity * deltaTime;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    float remaining = deltaTime;
    if (emitting_ && delay_ > 0.0f) {
        float waited = std::min(delay_, remaining);
        delay_ -= waited;
        remaining -= waited;
    }
    // A zero duration would make every step below zero long, and the loop would never use up the
    // remaining time.
    float duration = std::max(kShortestCycle, main.duration);
    // Splits the time at the cycle's end: with duration 5, time_ 4.9 and 0.3 s left, it emits for
    // 4.9 to 5, restarts at 0 and emits for 0 to 0.2.
    while (emitting_ && remaining > 0.0f) {
        float step = std::min(remaining, duration - time_);
        Emitting(time_, time_ + step);
        time_ += step;
        remaining -= step;
        if (time_ >= duration) {
            if (main.loop) {
                time_ = 0.0f;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::LateUpdate() {
    Simulate(Engine::Get().GetTime().GetDeltaTime());
}

void ParticleSystem::Draw(DrawListWriter& writer, const Affine2& worldToPixels) {
    if (particles_.empty()) return;
    // Local particles follow the object, so its matrix is applied here; Spawn has already put the
    // others in world space.
    Affine2 toPixels = main.simulationSpace == SimulationSpace::Local
                           ? worldToPixels * GetWorldMatrix(GetTransform())
                           : worldToPixels;
    Color tint = GetDrawnColorProperty(kMainColorProperty);
    static constexpr Vec2 kCorners[4] = {
        {-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    const Vec2 uvs[4] = {SpriteUv({0.0f, 0.0f}), SpriteUv({1.0f, 0.0f}), SpriteUv({1.0f, 1.0f}),
                         SpriteUv({0.0f, 1.0f})};
    writer.BeginGeometry(sprite_.get(), blend_);
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        float size = p.size;
        if (overLifetime.sizeEnabled)
            size *= LerpUnclamped(overLifetime.sizeStart, overLifetime.sizeEnd, t);
        Color color = p.color * tint;
        if (overLifetime.colorEnabled) color = color * overLifetime.color.Evaluate(t);
        Affine2 quad = toPixels * Affine2::TRS(p.position, p.rotation, {size, size});
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = quad.Apply(kCorners[i]);
        writer.AddQuad(corners, uvs, color);
    }
}

}  // namespace engine
