#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine

/// The help pop-up for a locked inventory skin: an icon and a description label for the scene
/// to fill.
class BasicHelpPopUp : public engine::Component {
public:
    engine::Handle<engine::SpriteRenderer> IconRenderer;
    engine::Handle<engine::Text> Description;
};
