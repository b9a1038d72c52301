#pragma once

#include <string_view>

class CharEqualityComparer;

/// The Jaro-Winkler similarity of two names, counted in UTF-16 units of the UTF-8 texts.
class JaroWinklerDistance {
public:
    /// The Jaro weight above which the common-prefix bonus applies.
    static constexpr double WeightThreshold = 0.7;
    /// The longest common prefix that earns a bonus.
    static constexpr int NumChars = 4;

    /// 0 (nothing in common) to 1 (equal); two empty texts give 1. A null comparer means exact
    /// unit equality.
    static double Proximity(std::string_view aString1, std::string_view aString2,
                            const CharEqualityComparer* comparer = nullptr);
    /// 1 - Proximity.
    static double Distance(std::string_view aString1, std::string_view aString2,
                           const CharEqualityComparer* comparer = nullptr);
};
