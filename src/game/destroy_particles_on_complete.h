#pragma once

#include "engine/scene/component.h"

/// Destroys its own object one particle-effect duration after it starts. Needs a particle
/// effect on its own object.
class DestroyParticlesOnComplete : public engine::Component {
public:
    void Start() override;
};
