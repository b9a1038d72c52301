#pragma once

#include <string_view>

/// Equality of UTF-16 texts; equal texts must hash alike.
class StringEqualityComparer {
public:
    virtual ~StringEqualityComparer() = default;
    virtual bool Equals(std::u16string_view x, std::u16string_view y) const = 0;
    virtual int GetHashCode(std::u16string_view value) const = 0;
};
