/*
 * Computes the Jaro weight from units that match within a sliding window and from matches that are
 * out of order, then adds a bonus for a shared prefix. Both texts are first converted to UTF-16,
 * and unit comparisons go through the same optional comparer. For "MARTHA" and "MARHTA" all 6
 * units match with one transposition: 612 / 648 = 0.944, and the prefix of 3 lifts it to 0.961.
 */
#include "profiles/jaro_winkler_distance.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/utf16.h"
#include "profiles/char_equality_comparer.h"

namespace {

bool Same(char16_t x, char16_t y, const CharEqualityComparer* comparer) {
    return comparer ? comparer->Equals(x, y) : x == y;
}

}  // namespace

double JaroWinklerDistance::Proximity(std::string_view aString1, std::string_view aString2,
                                      const CharEqualityComparer* comparer) {
    std::u16string a = engine::text::Utf8ToUtf16(aString1);
    std::u16string b = engine::text::Utf8ToUtf16(aString2);
    size_t n = a.size();
    size_t m = b.size();
    if (n == 0) return m == 0 ? 1.0 : 0.0;

    size_t half = std::max(n, m) / 2;
    // The guard keeps half - 1 from wrapping around when the longer text has a single unit.
    size_t range = half > 0 ? half - 1 : 0;
    std::vector<bool> matchedA(n, false);
    std::vector<bool> matchedB(m, false);
    size_t common = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t start = i > range ? i - range : 0;
        size_t end = std::min(i + range + 1, m);
        for (size_t j = start; j < end; ++j) {
            // Each unit of b is used at most once, by the first unit of a that reaches and equals
            // it.
            if (matchedB[j] || !Same(a[i], b[j], comparer)) continue;
            matchedA[i] = true;
            matchedB[j] = true;
            ++common;
            break;
        }
    }
    // Also covers an empty b, and keeps the division below from dividing by 0.
    if (common == 0) return 0.0;

    size_t crossed = 0;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!matchedA[i]) continue;
        // Needs no bound check: both flag lists hold the same number of matches.
        while (!matchedB[k])
            ++k;
        if (!Same(a[i], b[k], comparer)) ++crossed;
        ++k;
    }
    size_t halfTranspositions = crossed / 2;

    // (c/n + c/m + (c-h)/c) / 3 as one quotient of whole numbers: summing three rounded
    // quotients turns an exact 0.7 into 0.70000000000000007 and wrongly earns the bonus.
    double c = static_cast<double>(common);
    double dn = static_cast<double>(n);
    double dm = static_cast<double>(m);
    double numerator =
        c * c * (dn + dm) + static_cast<double>(common - halfTranspositions) * dn * dm;
    double weight = numerator / (3.0 * dn * dm * c);
    if (weight <= WeightThreshold) return weight;

    size_t maxPrefix = std::min({static_cast<size_t>(NumChars), n, m});
    size_t prefix = 0;
    while (prefix < maxPrefix && Same(a[prefix], b[prefix], comparer))
        ++prefix;
    // At most 0.4 of the gap to 1 is added, so the result cannot pass 1.
    return weight + 0.1 * static_cast<double>(prefix) * (1.0 - weight);
}

double JaroWinklerDistance::Distance(std::string_view aString1, std::string_view aString2,
                                     const CharEqualityComparer* comparer) {
    return 1.0 - Proximity(aString1, aString2, comparer);
}
