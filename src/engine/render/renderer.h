#pragma once

#include <memory>
#include <utility>

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

struct Affine2;
class DrawListWriter;

/// Base of everything drawn in the world through a camera. Renderers are drawn by ascending
/// sorting order, then from far (large z) to near, then in scene order.
class Renderer : public Component {
public:
    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The look shared with other renderers; may be absent (white).
    const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        sharedMaterial_ = std::move(material);
    }

    /// Copies this renderer's overrides into `out` / replaces them; the material is not touched.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    bool HasPropertyBlock() const { return !block_.IsEmpty(); }

    /// A colour property as drawn: the override when set, else the material's, else white.
    Color GetDrawnColorProperty(std::string_view name) const;

    /// Appends what it shows to the writer; worldToPixels maps world xy to draw pixels.
    virtual void Draw(DrawListWriter& writer, const Affine2& worldToPixels) = 0;

private:
    int sortingOrder_ = 0;
    std::shared_ptr<Material> sharedMaterial_;
    MaterialPropertyBlock block_;
};

}  // namespace engine
