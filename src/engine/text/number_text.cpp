/*
 * Turns floating-point numbers into their shortest round-trip text and reads such text back, with
 * one template per direction shared by float and double. Writing finds the digits and the decimal
 * exponent first, then lays them out in fixed or scientific form according to the style and the
 * lengths. Reading scans by hand how far the number reaches and gives just that piece to the C
 * library, so the accepted grammar is the scanner's.
 */
#include "engine/text/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine::text {
namespace {

// The shortest decimal digits that read back as value (positive, finite, not zero) and the
// power of ten of the first digit: 1234.5 is "12345" and 3.
template <typename T>
void ShortestDigits(T value, std::string& digits, int& exponent) {
    // This is 9 for float and 17 for double, enough for every value to survive the round trip, so
    // the last pass needs no check of its own.
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char buffer[64];
    for (int precision = 1; precision <= kMaxDigits; ++precision) {
        // The precision of %e counts the digits after the point, hence the minus one. 0.1 already
        // matches on the first pass, as "1e-01".
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        T back;
        // The text must be read back in T itself. "1e-01" gives 0.1f through strtof, but as a
        // double it differs from 0.1f widened, and the search would run on to needless digits.
        if constexpr (std::is_same_v<T, float>) {
            back = std::strtof(buffer, nullptr);
        } else {
            back = std::strtod(buffer, nullptr);
        }
        if (back == value || precision == kMaxDigits) break;
    }
    // buffer is "d.ddde+XX" or "de+XX".
    digits.clear();
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits.push_back(*p);
    }
    exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
}

// A whole number past the shortest digits is written exactly ("7942612866434864729030656"),
// as std::to_chars does: its length is the same as with zeros, so the choice of form holds.
template <typename T>
std::string FixedForm(T value, const std::string& digits, int exponent) {
    int count = static_cast<int>(digits.size());
    // The zeros fill the gap between the point and the first digit: 0.05 has digits "5" and
    // exponent -2, so one zero goes in.
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (exponent + 1 == count) return digits;
    if (exponent + 1 > count) {
        // The largest double has 309 digits before the point, so the buffer holds every finite
        // value.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
        return buffer;
    }
    // The point falls inside the digits: "12345" with exponent 3 splits after four digits into
    // "1234.5".
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

std::string ScientificForm(const std::string& digits, int exponent) {
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    char tail[16];
    // The exponent has a sign and at least two digits, as in "1e-05", and grows to three for
    // "1e+100".
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text + tail;
}

template <typename T>
std::string Shortest(T value, NumberStyle style) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    // The sign bit is read instead of comparing with zero, so that negative zero comes out as
    // "-0". From here on only the magnitude is formatted.
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    // Zero has to leave here, because ShortestDigits expects a positive finite value.
    if (value == 0) return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    std::string fixed = FixedForm(std::fabs(value), digits, exponent);
    if (style == NumberStyle::Fixed) return sign + fixed;
    std::string scientific = ScientificForm(digits, exponent);
    // The strict comparison keeps the fixed form on a tie: 10000 stays, as "1e+04" is just as
    // long, while 100000 becomes "1e+05".
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The word must be given in lower case; setting bit 0x20 folds the ASCII capitals of the text onto
// it. Running into last counts as no match, so nothing beyond the range is read.
bool StartsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last || (*p | 0x20) != *word) return false;
    }
    return true;
}

// The end of the longest number at first, or first when there is none; nonZero tells whether a
// digit of the significand is not zero, special whether it is inf or nan.
const char* ScanNumber(const char* first, const char* last, bool& nonZero, bool& special) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    nonZero = false;
    special = false;
    if (StartsWithWord(p, last, "inf")) {
        special = true;
        // The longer word is taken only when complete: "infinit" ends after "inf".
        return StartsWithWord(p, last, "infinity") ? p + 8 : p + 3;
    }
    if (StartsWithWord(p, last, "nan")) {
        special = true;
        p += 3;
        // A bracketed suffix such as "nan(abc)" belongs to the number only if its bracket closes;
        // otherwise the number ends right after "nan".
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return p;
    }
    bool anyDigit = false;
    for (; p != last && IsDigit(*p); ++p) {
        anyDigit = true;
        nonZero = nonZero || *p != '0';
    }
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p) {
            anyDigit = true;
            nonZero = nonZero || *p != '0';
        }
    }
    // A lone "-" or "." has moved p but holds no number, so first is returned to signal that.
    if (!anyDigit) return first;
    // The exponent counts only with at least one digit. In "1e+" the number ends after "1" and the
    // rest is left to the caller.
    if (p != last && (*p | 0x20) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}

template <typename T>
std::from_chars_result Read(const char* first, const char* last, T& value) {
    bool nonZero = false;
    bool special = false;
    const char* end = ScanNumber(first, last, nonZero, special);
    if (end == first) return {first, std::errc::invalid_argument};
    // The copy supplies the terminating null that strtof and strtod need, and keeps them within
    // the scanned piece: of "0x10" they see just "0", where the full text would be read as
    // hexadecimal.
    std::string text(first, end);
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(text.c_str(), nullptr);
    } else {
        parsed = std::strtod(text.c_str(), nullptr);
    }
    // Infinity from a finite spelling is an overflow, and zero from a nonzero digit an underflow;
    // "0e5" is a true zero and passes. Returning before the assignment below leaves value
    // untouched.
    if (!special && (std::isinf(parsed) || (parsed == 0 && nonZero))) {
        return {end, std::errc::result_out_of_range};
    }
    value = parsed;
    return {end, std::errc()};
}

}  // namespace

std::string ShortestText(double value, NumberStyle style) {
    return Shortest(value, style);
}

std::string ShortestText(float value, NumberStyle style) {
    return Shortest(value, style);
}

std::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
    return Read(first, last, value);
}

std::from_chars_result ReadNumber(const char* first, const char* last, float& value) {
    return Read(first, last, value);
}

}  // namespace engine::text
