#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {

/// Named colour properties: the shared look of renderers (a material) or one renderer's
/// overrides of it (a property block).
class ColorProperties {
public:
    void SetColor(std::string_view name, Color color);
    /// The colour of that name, or transparent black when it is not set.
    Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool IsEmpty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }
    bool operator==(const ColorProperties&) const = default;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

/// The tint property every renderer multiplies its own colour with.
inline constexpr std::string_view kMainColorProperty = "_Color";

/// A look shared by many renderers. "_Color" starts white.
class Material : public ColorProperties {
public:
    explicit Material(std::string name = "Default");
    const std::string& GetName() const { return name_; }

private:
    std::string name_;
};

/// One renderer's overrides of its material's properties; the material itself is left untouched.
class MaterialPropertyBlock : public ColorProperties {};

}  // namespace engine
