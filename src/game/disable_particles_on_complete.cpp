/*
 * Switches its object off after the particle effect's main duration, counting anew from each
 * activation.
 */
#include "game/disable_particles_on_complete.h"

#include "engine/log/log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"

void DisableParticlesOnComplete::OnEnable() {
    // Drops a switch-off still pending from an earlier activation, which would cut the new run
    // short.
    CancelInvoke();
    auto* particles = GetComponent<engine::ParticleSystem>();
    if (!particles) {
        engine::log::Warning("DisableParticlesOnComplete on '" + GetGameObject().GetName() +
                             "' has no particle effect");
        return;
    }
    Invoke([this] { GetGameObject().SetActive(false); }, particles->main.duration);
}
