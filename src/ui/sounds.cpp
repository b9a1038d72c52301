/*
 * Publishes the scene's sound set through a static handle and picks bounce variations.
 */
#include "ui/sounds.h"

#include "engine/core/engine.h"

const SoundSource& Sounds::randomBounce() const {
    // Static, so the returned reference stays valid after the call.
    static const SoundSource silent;
    if (bounces.empty()) return silent;
    int index = engine::Engine::Get().GetRandom().Range(0, static_cast<int>(bounces.size()));
    return bounces[static_cast<size_t>(index)];
}

void Sounds::Awake() {
    instance = this;
}
