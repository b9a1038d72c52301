/*
 * Schedules its own object's destruction when it starts, delayed by the particle effect's main
 * duration; without an effect it logs a warning and the object stays.
 */
#include "game/destroy_particles_on_complete.h"

#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"

void DestroyParticlesOnComplete::Start() {
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::log::Warning("DestroyParticlesOnComplete on '" + GetGameObject().GetName() +
                             "' has no particle effect");
        return;
    }
    GetGameObject().GetScene().Destroy(&GetGameObject(), particles->main.duration);
}
