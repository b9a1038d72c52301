#include "ui/string_utils.h"

#include <cmath>
#include <cstdint>

#include "engine/text/number_text.h"
#include "engine/text/utf16.h"

using engine::text::Utf8ToUtf16;

bool StringUtils::EndsWith(std::string_view a, std::string_view b) {
    std::u16string first = Utf8ToUtf16(a);
    std::u16string second = Utf8ToUtf16(b);
    return first.ends_with(second) || second.ends_with(first);
}

bool StringUtils::StartsWith(std::string_view a, std::string_view b) {
    std::u16string first = Utf8ToUtf16(a);
    std::u16string second = Utf8ToUtf16(b);
    return first.starts_with(second) || second.starts_with(first);
}

std::string StringUtils::FloatToRoundString(float f, bool preserveFormat) {
    float tenths = std::nearbyint(f * 10.0f);  // halves to even in the default rounding mode
    if (std::isnan(tenths)) return "NaN";
    if (std::isinf(tenths)) return tenths > 0 ? "Infinity" : "-Infinity";
    // A rounded -0.04 is zero on screen, not "-0".
    if (tenths == 0.0f) tenths = 0.0f;
    // The tenths are a whole number, so the shortest double text of tenths / 10 is exactly
    // those digits with one decimal.
    std::string text = engine::text::ShortestText(static_cast<double>(tenths) / 10.0,
                                                  engine::text::NumberStyle::Fixed);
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
