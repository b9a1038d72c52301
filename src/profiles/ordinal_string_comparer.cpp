#include "profiles/ordinal_string_comparer.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <functional>
#include <string>

namespace {

// Upper-cases code point by code point, so that a surrogate pair maps as one character.
std::u16string UpperInvariant(std::u16string_view text) {
    std::u16string upper;
    upper.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        UChar32 c;
        U16_NEXT(text.data(), i, text.size(), c);
        UChar32 mapped = u_toupper(c);
        if (U_IS_BMP(mapped)) {
            upper.push_back(static_cast<char16_t>(mapped));
        } else {
            upper.push_back(U16_LEAD(mapped));
            upper.push_back(U16_TRAIL(mapped));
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
