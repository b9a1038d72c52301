#include "analytics/json_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/text/number_text.h"

namespace analytics::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Length of the well-formed UTF-8 sequence at the start of s, or 0 when it is not one
// (overlong forms, surrogates and code points above U+10FFFF are refused).
size_t Utf8SequenceLength(std::string_view s) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(0);
    auto continuation = [&](size_t i) { return i < s.size() && (byte(i) & 0xC0) == 0x80; };
    if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        unsigned char b1 = byte(1);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;
        if (b0 == 0xED && b1 > 0x9F) return 0;
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        unsigned char b1 = byte(1);
        if (b0 == 0xF0 && b1 < 0x90) return 0;
        if (b0 == 0xF4 && b1 > 0x8F) return 0;
        return 4;
    }
    return 0;
}

// True when one of the eight bytes may need care: below 0x20, at or above 0x80, a quotation
// mark or a reverse solidus. It may say so of a plain byte next to such a byte, never the reverse.
bool MaySpecial(std::uint64_t v) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    return (((v - ones * 0x20) | v) & highs) | hasZero(v ^ (ones * '"')) |
           hasZero(v ^ (ones * '\\'));
}

// The index of the first byte that is not plain printable ASCII other than '"' and '\\', or
// size when there is none: most texts of an event are plain and are copied in one piece.
size_t FirstSpecial(const char* data, size_t size) {
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t v;
        std::memcpy(&v, data + i, 8);
        if (MaySpecial(v)) return i;
    }
    // The last few bytes one by one: copying them into a word costs more than it saves.
    for (; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') return i;
    }
    return size;
}

void AppendNull(std::string& out) {
    out += "null";
}

// to_chars writes "e+20"; the general format of the event texts uses a capital E.
void AppendUpperExponent(std::string& out, const char* begin, const char* end) {
    size_t start = out.size();
    out.append(begin, end);
    for (size_t i = start; i < out.size(); ++i) {
        if (out[i] == 'e') out[i] = 'E';
    }
}

void ReplaceDecimalPoint(std::string& out, size_t from, char separator) {
    if (separator == '.') return;
    for (size_t i = from; i < out.size(); ++i) {
        if (out[i] == '.') out[i] = separator;
    }
}

template <typename F>
void AppendShortest(std::string& out, F value, const CultureInfo& culture) {
    std::string text = engine::text::ShortestText(value);
    size_t start = out.size();
    AppendUpperExponent(out, text.data(), text.data() + text.size());
    ReplaceDecimalPoint(out, start, culture.decimalSeparator);
}

template <typename F>
void AppendNumberText(std::string& out, F value, const CultureInfo& culture) {
    if (std::isnan(value)) {
        out += "NaN";
    } else if (std::isinf(value)) {
        out += value > 0 ? "Infinity" : "-Infinity";
    } else {
        AppendShortest(out, value, culture);
    }
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    const char* data = text.data();
    size_t size = text.size();
    size_t i = FirstSpecial(data, size);
    out.push_back('"');
    size_t runStart = 0;
    while (i < size) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            size_t n = Utf8SequenceLength(text.substr(i));
            if (n > 0) {
                i += n;
                continue;
            }
        }
        out.append(data + runStart, i - runStart);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c >= 0x80) {
                    out += "\xEF\xBF\xBD";  // not UTF-8: the replacement character
                } else {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                }
        }
        runStart = ++i;
    }
    out.append(data + runStart, size - runStart);
    out.push_back('"');
}

void AppendFloatTwoDecimals(std::string& out, float value, const CultureInfo& culture) {
    if (!std::isfinite(value)) return AppendNull(out);
    // The shortest fixed text is the decimal the float stands for; rounding that text (not the
    // binary value) makes 1.005f give 1.01, as a reader of the number expects.
    // digits[0] is spare room for a carry out of the leading digit.
    std::string text =
        engine::text::ShortestText(std::fabs(value), engine::text::NumberStyle::Fixed);
    std::string digits = "0" + text;
    char* first = digits.data() + 1;
    char* end = digits.data() + digits.size();
    char* dot = std::find(first, end, '.');
    char* kept = dot == end ? end : std::min(end, dot + 3);  // end of the two kept decimals
    if (kept < end && *kept >= '5') {
        char* p = kept;
        for (;;) {
            if (p == first) {
                *--first = '1';
                break;
            }
            --p;
            if (*p == '.') continue;
            if (*p != '9') {
                ++*p;
                break;
            }
            *p = '0';
        }
    }
    char* last = kept;
    if (dot != end) {
        while (last > dot + 1 && last[-1] == '0')
            --last;
        if (last == dot + 1) last = dot;
    }
    bool zero = std::all_of(first, last, [](char c) { return c == '0' || c == '.'; });
    if (zero) {
        out.push_back('0');
        return;
    }
    if (value < 0) out.push_back('-');
    size_t start = out.size();
    out.append(first, last);
    ReplaceDecimalPoint(out, start, culture.decimalSeparator);
}

void AppendDouble(std::string& out, double value, const CultureInfo& culture) {
    if (!std::isfinite(value)) return AppendNull(out);
    AppendShortest(out, value, culture);
}

void AppendInteger(std::string& out, std::int64_t value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void AppendInteger(std::string& out, std::uint64_t value) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, end);
}

void AppendFloatText(std::string& out, float value, const CultureInfo& culture) {
    AppendNumberText(out, value, culture);
}

void AppendDoubleText(std::string& out, double value, const CultureInfo& culture) {
    AppendNumberText(out, value, culture);
}

}  // namespace analytics::json
