/*
 * Looks a colour up in layers, asking HasColor first because GetColor's transparent black for a
 * missing name would pass for a set colour.
 */
#include "engine/render/renderer.h"

namespace engine {

Color Renderer::GetDrawnColorProperty(std::string_view name) const {
    if (block_.HasColor(name)) return block_.GetColor(name);
    if (sharedMaterial_ && sharedMaterial_->HasColor(name)) return sharedMaterial_->GetColor(name);
    return Color::White();
}

}  // namespace engine
