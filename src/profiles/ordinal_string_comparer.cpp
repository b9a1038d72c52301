#include "profiles/ordinal_string_comparer.h"

#include <functional>
#include <string>

#include "engine/text/culture.h"

namespace {

// Upper-cases code point by code point, so that a surrogate pair maps as one character.
std::u16string UpperInvariant(std::u16string_view text) {
    std::u16string upper;
    upper.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = text[i++];
        // A lone surrogate stays as it is; a pair is one character.
        if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 &&
            text[i] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        }
        char32_t mapped = engine::text::ToUpperInvariant(c);
        if (mapped < 0x10000) {
            upper.push_back(static_cast<char16_t>(mapped));
        } else {
            mapped -= 0x10000;
            upper.push_back(static_cast<char16_t>(0xD800 + (mapped >> 10)));
            upper.push_back(static_cast<char16_t>(0xDC00 + (mapped & 0x3FF)));
        }
    }
    return upper;
}

}  // namespace

bool OrdinalStringComparer::Equals(std::u16string_view x, std::u16string_view y) const {
    if (!ignoreCase_) return x == y;
    return UpperInvariant(x) == UpperInvariant(y);
}

int OrdinalStringComparer::GetHashCode(std::u16string_view value) const {
    size_t hash = ignoreCase_ ? std::hash<std::u16string>{}(UpperInvariant(value))
                              : std::hash<std::u16string_view>{}(value);
    return static_cast<int>(hash);
}
