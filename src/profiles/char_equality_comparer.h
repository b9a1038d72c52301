#pragma once

/// Equality of single UTF-16 units; equal units must hash alike.
class CharEqualityComparer {
public:
    virtual ~CharEqualityComparer() = default;
    virtual bool Equals(char16_t x, char16_t y) const = 0;
    virtual int GetHashCode(char16_t value) const = 0;
};
