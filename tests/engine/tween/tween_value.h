#pragma once

#include "engine/tween/tween_manager.h"

namespace engine::testing_support {

/// A float tween on a plain variable, the way the scene's shortcuts wrap a property.
inline Tween FloatTo(TweenManager& tweens, float& value, float end, float duration) {
    return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

}  // namespace engine::testing_support
