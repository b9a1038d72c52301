#pragma once

#include "engine/scene/component.h"

/// Switches its own object off one particle-effect duration after each activation, so that a
/// pooled or reused effect frees itself. Needs a particle effect on its own object.
class DisableParticlesOnComplete : public engine::Component {
public:
    void OnEnable() override;
};
