#pragma once

#include <string>
#include <string_view>

/// Culture-free text tests and the number and rank texts of the screens. Stateless.
/// Texts are UTF-8; comparisons run over their UTF-16 units.
class StringUtils {
public:
    /// True when either text ends with the other (ordinal); an empty text matches any text.
    static bool EndsWith(std::string_view a, std::string_view b);
    /// True when either text starts with the other (ordinal); an empty text matches any text.
    static bool StartsWith(std::string_view a, std::string_view b);

    /// f rounded to one decimal (halves to even) in its shortest form with a point: 2.5, 3.
    /// With preserveFormat a whole number keeps ".0" (3.0). Non-finite values give "NaN",
    /// "Infinity" or "-Infinity".
    static std::string FloatToRoundString(float f, bool preserveFormat);

    /// The English ordinal of rank + 1 (rank counts from 0): 1st, 2nd, 3rd, 4th, 11th, 21st.
    static std::string ConvertRankToString(int rank);
};
