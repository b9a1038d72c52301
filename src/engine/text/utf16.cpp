/*
 * Decodes UTF-8 into UTF-16 in one forward pass that never rejects the input: an ill-formed part
 * becomes a replacement character and decoding goes on behind it. The lead byte sets the length
 * and the top bits, and each following byte adds six more.
 */
#include "engine/text/utf16.h"

#include <cstdint>

namespace engine::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The allowed range of the second byte of a sequence, which rules out overlong forms,
// surrogates and values past U+10FFFF; later bytes are always 80..BF.
bool SecondByteFits(uint8_t lead, uint8_t second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return second >= 0x80 && second <= 0xBF;
    }
}

void Append(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    // The remaining 20 bits are split in halves: U+1F600 leaves 0xF600, which gives the pair D83D
    // DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // No sequence yields more units than it has bytes, so this capacity is enough.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<uint8_t>(utf8[i++]);
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        int trail;
        char32_t c;
        if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            c = lead & 0x07;
        } else {
            // Stray continuation bytes, C0, C1 and F5 to FF cannot start a character; each is
            // replaced on its own.
            Append(out, kReplacement);
            continue;
        }
        bool whole = true;
        for (int k = 0; k < trail; ++k) {
            if (i >= utf8.size()) {
                whole = false;
                break;
            }
            auto next = static_cast<uint8_t>(utf8[i]);
            bool fits = k == 0 ? SecondByteFits(lead, next) : (next >= 0x80 && next <= 0xBF);
            if (!fits) {
                // The byte that does not fit stays unread and is tried as the next lead, so E2 82
                // 41 gives U+FFFD and then "A".
                whole = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++i;
        }
        Append(out, whole ? c : kReplacement);
    }
    return out;
}

}  // namespace engine::text
