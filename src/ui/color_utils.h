#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

/// Colour conversions: hexadecimal and HTML forms, alpha, hue-preserving variants and
/// rich-text colouring. Stateless.
class ColorUtils {
public:
    /// Sets "_Color" in the renderer's own override block; the shared look is untouched.
    static void SetPropertyBlockColor(engine::Renderer& rend, const engine::Color& c);
    /// The same for "_BaseColor".
    static void SetURPPropertyBlockColor(engine::Renderer& rend, const engine::Color& c);
    static void SetPropertyBlockColor(engine::Renderer& rend, std::string_view property,
                                      const engine::Color& c);
    /// Removes every override of the renderer's block.
    static void ClearPropertyBlock(engine::Renderer& rend);
    /// Replaces the material at index; a renderer holds one material, so only index 0 exists
    /// (another index is refused with a warning).
    static void SetMaterial(engine::Renderer& rend, std::shared_ptr<engine::Material> mat,
                            int index);

    /// Red from bits 16-23, green from bits 8-15, blue from bits 0-7 (each / 255); bits 24-31
    /// are ignored.
    static engine::Color HexToColor(uint32_t hexVal, float alpha);
    /// Parses an HTML colour ("#" is put in front when missing): "#" and 3, 4, 6 or 8 hex
    /// digits (RGB, RGBA, RRGGBB, RRGGBBAA). Anything else gives opaque white.
    static engine::Color HexToColor(std::string_view color);

    /// Eight upper-case hex digits RRGGBBAA, no "#"; channels clamped to 0..1 and rounded.
    static std::string ColorToHexAlpha(const engine::Color& color);
    /// Six upper-case hex digits RRGGBB, no "#".
    static std::string ColorToHex(const engine::Color& color);

    static engine::Color SetAlpha(const engine::Color& color, float alpha);
    /// Alpha given in 0..255.
    static engine::Color SetAlpha(const engine::Color& color, int alpha);

    /// Same hue and saturation, value = lightValue, opaque.
    static engine::Color GetShadowColor(const engine::Color& color, float lightValue);
    /// Same hue, saturation = saturationValue, value 1, opaque.
    static engine::Color GetLightColor(const engine::Color& color, float saturationValue);

    /// WCAG 2 contrast ratio of two opaque colours: 1 for the same colour, 21 for black on white.
    static double ContrastRatio(const engine::Color& a, const engine::Color& b);

    /// Rich-text markup: "<color=#RRGGBBAA>" + s + "</color>".
    static std::string ToColor(std::string_view s, const engine::Color& c);
};
