#pragma once

#include "engine/math/color.h"
#include "engine/math/vec.h"
#include "engine/scene/component.h"

namespace engine {

/// Draws a copy of the element on its object in one colour, offset by the effect distance
/// (element units, y up), before the element itself.
class Shadow : public Component {
public:
    Color GetEffectColor() const { return effectColor_; }
    void SetEffectColor(Color color) { effectColor_ = color; }
    Vec2 GetEffectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vec2 distance) { effectDistance_ = distance; }
    /// When set, the copy's alpha is multiplied by the element colour's alpha.
    bool GetUseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value) { useGraphicAlpha_ = value; }

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
