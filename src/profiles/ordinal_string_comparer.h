#pragma once

#include "profiles/string_equality_comparer.h"

/// Compares UTF-16 units as they are, or after the invariant simple upper-case mapping.
class OrdinalStringComparer final : public StringEqualityComparer {
public:
    explicit OrdinalStringComparer(bool ignoreCase) : ignoreCase_(ignoreCase) {}

    bool Equals(std::u16string_view x, std::u16string_view y) const override;
    int GetHashCode(std::u16string_view value) const override;

private:
    bool ignoreCase_;
};
