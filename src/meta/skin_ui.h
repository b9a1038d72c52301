#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// The inventory's progress: "unlocked / total" and a bar, refreshed every time it is shown.
class SkinUI : public engine::Component {
public:
    engine::Handle<engine::Text> skinProgressText;
    engine::Handle<engine::Image> skinProgressBar;

    void OnEnable() override;
};
