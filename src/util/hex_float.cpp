/*
 * Builds the hexadecimal text straight from the bits of the value widened to double, which holds
 * every float exactly. Only infinities and NaN go through snprintf.
 */
#include "util/hex_float.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

void AppendHexFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
        out += text;
        return;
    }
    const double wide = value;
    uint64_t bits;
    std::memcpy(&bits, &wide, sizeof bits);
    // Reading the sign bit instead of comparing with 0 keeps the minus of -0.
    if (bits >> 63) out += '-';
    constexpr uint64_t kFractionMask = (uint64_t{1} << 52) - 1;
    uint64_t fraction = bits & kFractionMask;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 && fraction == 0) {
        out += "0x0p+0";
        return;
    }
    // A float is never subnormal as a double, so the leading digit is always 1.
    out += "0x1";
    if (fraction != 0) {
        out += '.';
        constexpr char kDigits[] = "0123456789abcdef";
        while (fraction != 0) {
            // The top four of the 52 bits give a digit, then the shift drops them. Stopping at
            // zero leaves no trailing zeros: 1.09375 gives "0x1.18p+0".
            out += kDigits[fraction >> 48];
            fraction = (fraction << 4) & kFractionMask;
        }
    }
    const int exponent = biased - 1023;
    out += exponent < 0 ? "p-" : "p+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}
