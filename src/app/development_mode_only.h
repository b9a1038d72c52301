#pragma once

#include "engine/scene/component.h"

/// Hides its object outside development builds.
class DevelopmentModeOnly : public engine::Component {
public:
    void Awake() override;
};
