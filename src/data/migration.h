#pragma once

#include "engine/scene/component.h"

/// Converts the key that earlier versions left: an install that still carries "first_launch"
/// gets an app-launch count of 2 for the publisher services, and the old key goes.
class Migration : public engine::Component {
public:
    void Awake() override;
};
