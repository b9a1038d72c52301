#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Text;
}

/// A label showing `Prefix` and a number, bumped when the number changes.
class UICounter : public engine::Component {
public:
    /// Written before the number (scene value).
    std::string Prefix;

    /// Shows `nb` unless it is already shown; with `withAnim` the label bumps.
    void SetCounter(int32_t nb, bool withAnim);

    /// Finds the label on the same object.
    void Awake() override;

private:
    int32_t _counter = -1;
    engine::Handle<engine::Text> _text;
};
