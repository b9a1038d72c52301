#pragma once

#include <memory>
#include <string_view>

#include "profiles/char_equality_comparer.h"
#include "profiles/string_equality_comparer.h"

/// One equality for both single UTF-16 units and texts, built from either kind of comparer:
/// a unit is compared as a one-unit text when only a text comparer is known, and a text unit
/// by unit when only a unit comparer is known.
class CharacterComparer final : public CharEqualityComparer, public StringEqualityComparer {
public:
    /// Takes both comparers over from a CharacterComparer; otherwise uses stringComparer for
    /// texts, and for units too when it also compares units. Throws std::invalid_argument
    /// naming "stringComparer" when it is null.
    explicit CharacterComparer(std::shared_ptr<const StringEqualityComparer> stringComparer);
    /// The same for a unit comparer; throws std::invalid_argument naming "charComparer".
    explicit CharacterComparer(std::shared_ptr<const CharEqualityComparer> charComparer);

    /// Identical UTF-16 units.
    static const CharacterComparer& Ordinal();
    /// Identical after the invariant upper-case mapping.
    static const CharacterComparer& OrdinalIgnoreCase();
    /// Equal under the device locale's collation (tertiary strength).
    static const CharacterComparer& CurrentCulture();
    /// The same at secondary strength: case ignored, accents kept.
    static const CharacterComparer& CurrentCultureIgnoreCase();
    /// Equal under the root locale's collation (tertiary strength).
    static const CharacterComparer& InvariantCulture();
    /// The same at secondary strength.
    static const CharacterComparer& InvariantCultureIgnoreCase();

    bool Equals(char16_t x, char16_t y) const override;
    int GetHashCode(char16_t value) const override;
    bool Equals(std::u16string_view x, std::u16string_view y) const override;
    int GetHashCode(std::u16string_view value) const override;

private:
    std::shared_ptr<const CharEqualityComparer> charComparer_;
    std::shared_ptr<const StringEqualityComparer> stringComparer_;
};
