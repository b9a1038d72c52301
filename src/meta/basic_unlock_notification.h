#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "meta/skin_parameter.h"

namespace engine {
class SpriteRenderer;
}

/// The in-play notification of an inventory unlock: it shows the skin's icon.
class BasicUnlockNotification : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> IconRenderer;

    void Set(const SkinParameter::Skin& skin);
};
