#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/handle.h"

namespace engine {
class GameObject;
}
class UIManager;

/// The texts that rise over the course for a second: a wall bounce, a perfect pass with its
/// chain, a collected skin. Each is a copy of a hidden template of the UI manager's references,
/// follows its world position on screen (held below the top bar) and is destroyed once risen.
class FloatingTexts {
public:
    enum class Kind { Bounce, Perfect, Unlocked };

    explicit FloatingTexts(UIManager& ui) : ui_(ui) {}

    void Show(Kind kind, engine::Vec3 position, int32_t chain, engine::Color mainColor,
              engine::Color shadowColor);
    /// Destroys the texts still rising, so none shows over an end screen.
    void Clear();

private:
    UIManager& ui_;
    std::vector<engine::Handle<engine::GameObject>> texts_;
};
