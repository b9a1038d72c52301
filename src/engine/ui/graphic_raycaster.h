#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Marks a canvas whose elements the pointer can hit; a canvas without one (on itself or its
/// root canvas) lets the pointer through to the game.
class GraphicRaycaster : public Component {};

}  // namespace engine
