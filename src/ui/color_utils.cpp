/*
 * Converts colours between floats, hex text and HSV, and writes them to renderers. The shadow and
 * light variants go through RgbToHsv, replace some components and come back through HsvToRgb,
 * which always returns alpha 1. Rich-text markup and the six-digit form both build on
 * ColorToHexAlpha, and the property setters all end in one read-change-write of the renderer's
 * block. Nothing is kept between calls.
 */
#include "ui/color_utils.h"

#include "engine/log/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Hsv {
    float h = 0.0f;  // 0..1
    float s = 0.0f;
    float v = 0.0f;
};

// Undoes the sRGB curve, which is linear near black and a power above it, because luminance
// weights apply to linear light only.
double LinearChannel(float channel) {
    double c = channel;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const engine::Color& c) {
    return 0.2126 * LinearChannel(c.r) + 0.7152 * LinearChannel(c.g) + 0.0722 * LinearChannel(c.b);
}

// The largest channel picks the base of the hue and the other two shift it within one sixth of a
// turn either way. For example (1, 0.5, 0) gives 0.5 / 6, about 0.083.
Hsv RgbToHsv(const engine::Color& c) {
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; returning here avoids dividing by zero and leaves h at 0.
    if (delta <= 0.0f) return hsv;
    float h;
    if (max == c.r) {
        h = (c.g - c.b) / delta;
    } else if (max == c.g) {
        h = (c.b - c.r) / delta + 2.0f;
    } else {
        h = (c.r - c.g) / delta + 4.0f;
    }
    h /= 6.0f;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.083, which wraps to
    // 0.917.
    if (h < 0.0f) h += 1.0f;
    hsv.h = h;
    return hsv;
}

engine::Color HsvToRgb(const Hsv& hsv) {
    // A NaN hue (from a NaN channel) falls back to red rather than an undefined sector.
    float scaled = std::isfinite(hsv.h) ? hsv.h * 6.0f : 0.0f;
    float sector = std::floor(scaled);
    float f = scaled - sector;
    // The remainder makes hue 1.0, sector 6, the same red as hue 0. C++ keeps the sign of a
    // negative operand, hence the correction below.
    int i = static_cast<int>(sector) % 6;
    if (i < 0) i += 6;
    float v = hsv.v;
    float p = v * (1.0f - hsv.s);
    float q = v * (1.0f - hsv.s * f);
    float t = v * (1.0f - hsv.s * (1.0f - f));
    switch (i) {
        case 0:
            return {v, t, p, 1.0f};
        case 1:
            return {q, v, p, 1.0f};
        case 2:
            return {p, v, t, 1.0f};
        case 3:
            return {p, q, v, 1.0f};
        case 4:
            return {t, p, v, 1.0f};
        default:
            return {v, p, q, 1.0f};
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A channel as a byte; NaN counts as 0 so that a broken colour still gives a valid text.
int ChannelByte(float channel) {
    float clamped = channel >= 0.0f ? std::min(channel, 1.0f) : 0.0f;
    // Halves go to the even neighbour in the default rounding mode: 0.5 becomes 127.5, then 128,
    // written as "80".
    return static_cast<int>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

engine::Color ColorUtils::HexToColor(uint32_t hexVal, float alpha) {
    return {static_cast<float>((hexVal >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((hexVal >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(hexVal & 0xFFu) / 255.0f, alpha};
}

engine::Color ColorUtils::HexToColor(std::string_view color) {
    // One leading "#" at most is dropped, so a second one counts as a digit and fails the parse.
    std::string_view digits = color.starts_with('#') ? color.substr(1) : color;
    size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return engine::Color::White();
    // Short forms repeat each digit: "F80" is "FF8800".
    bool shortForm = count <= 4;
    size_t channels = shortForm ? count : count / 2;
    // Alpha stays at 1 when the text has only three channels.
    float values[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < channels; ++i) {
        int byte;
        if (shortForm) {
            int d = HexDigit(digits[i]);
            if (d < 0) return engine::Color::White();
            // Multiplying by 17 is d * 16 + d, the digit repeated: 8 becomes 136, which is hex 88.
            byte = d * 17;
        } else {
            int hi = HexDigit(digits[2 * i]);
            int lo = HexDigit(digits[2 * i + 1]);
            if (hi < 0 || lo < 0) return engine::Color::White();
            byte = hi * 16 + lo;
        }
        values[i] = static_cast<float>(byte) / 255.0f;
    }
    return {values[0], values[1], values[2], values[3]};
}

std::string ColorUtils::ColorToHexAlpha(const engine::Color& color) {
    // Eight digits and the terminator fit exactly, because ChannelByte keeps each value within two
    // hex digits.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
    return text;
}

std::string ColorUtils::ColorToHex(const engine::Color& color) {
    return ColorToHexAlpha(color).substr(0, 6);
}

engine::Color ColorUtils::SetAlpha(const engine::Color& color, float alpha) {
    return color.WithAlpha(alpha);
}

engine::Color ColorUtils::SetAlpha(const engine::Color& color, int alpha) {
    return color.WithAlpha(static_cast<float>(alpha) / 255.0f);
}

engine::Color ColorUtils::GetShadowColor(const engine::Color& color, float lightValue) {
    Hsv hsv = RgbToHsv(color);
    hsv.v = lightValue;
    return HsvToRgb(hsv);
}

// A grey enters with hue 0, so a saturationValue above 0 tints it red.
engine::Color ColorUtils::GetLightColor(const engine::Color& color, float saturationValue) {
    Hsv hsv = RgbToHsv(color);
    hsv.s = saturationValue;
    hsv.v = 1.0f;
    return HsvToRgb(hsv);
}

std::string ColorUtils::ToColor(std::string_view s, const engine::Color& c) {
    std::string text = "<color=#" + ColorToHexAlpha(c) + ">";
    text += s;
    text += "</color>";
    return text;
}

void ColorUtils::SetPropertyBlockColor(engine::Renderer& rend, const engine::Color& c) {
    SetPropertyBlockColor(rend, "_Color", c);
}

void ColorUtils::SetURPPropertyBlockColor(engine::Renderer& rend, const engine::Color& c) {
    SetPropertyBlockColor(rend, "_BaseColor", c);
}

void ColorUtils::SetPropertyBlockColor(engine::Renderer& rend, std::string_view property,
                                       const engine::Color& c) {
    engine::MaterialPropertyBlock block;
    // The current block is read first so that writing it back keeps the overrides of other
    // properties.
    rend.GetPropertyBlock(block);
    block.SetColor(property, c);
    rend.SetPropertyBlock(block);
}

void ColorUtils::ClearPropertyBlock(engine::Renderer& rend) {
    engine::MaterialPropertyBlock block;
    rend.GetPropertyBlock(block);
    block.Clear();
    rend.SetPropertyBlock(block);
}

void ColorUtils::SetMaterial(engine::Renderer& rend, std::shared_ptr<engine::Material> mat,
                             int index) {
    if (index != 0) {
        engine::log::Warning("SetMaterial: the renderer has no material at index " +
                             std::to_string(index));
        return;
    }
    rend.SetSharedMaterial(std::move(mat));
}

double ColorUtils::ContrastRatio(const engine::Color& a, const engine::Color& b) {
    double la = RelativeLuminance(a);
    double lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero for black, and ordering by luminance makes the result
    // the same whichever colour comes first. Alpha plays no part.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
