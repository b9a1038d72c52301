#pragma once

#include <string>
#include <string_view>

namespace engine::text {

/// The UTF-16 code units of a UTF-8 text. Each ill-formed sequence (its longest start that could
/// still have become a character) reads as one U+FFFD, as ICU and the browsers' decoders do.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace engine::text
