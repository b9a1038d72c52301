#include "ui/string_utils.h"

#include <unicode/unistr.h>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

icu::UnicodeString Utf16(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

bool StringUtils::EndsWith(std::string_view a, std::string_view b) {
    icu::UnicodeString first = Utf16(a);
    icu::UnicodeString second = Utf16(b);
    return first.endsWith(second) || second.endsWith(first);
}

bool StringUtils::StartsWith(std::string_view a, std::string_view b) {
    icu::UnicodeString first = Utf16(a);
    icu::UnicodeString second = Utf16(b);
    return first.startsWith(second) || second.startsWith(first);
}

std::string StringUtils::FloatToRoundString(float f, bool preserveFormat) {
    float tenths = std::nearbyint(f * 10.0f);  // halves to even in the default rounding mode
    if (std::isnan(tenths)) return "NaN";
    if (std::isinf(tenths)) return tenths > 0 ? "Infinity" : "-Infinity";
    // A rounded -0.04 is zero on screen, not "-0".
    if (tenths == 0.0f) tenths = 0.0f;
    // The tenths are a whole number, so the shortest double text of tenths / 10 is exactly
    // those digits with one decimal.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(tenths) / 10.0,
                                std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (preserveFormat && text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string StringUtils::ConvertRankToString(int rank) {
    // Widened so that the last rank does not overflow.
    int64_t n = static_cast<int64_t>(rank) + 1;
    int64_t lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo != 11 && lastTwo != 12 && lastTwo != 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}
