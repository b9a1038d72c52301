/*
 * Forwards equality and hashing to one collation opened in the constructor; narrowing the hash to
 * int still gives equal hashes for equal inputs.
 */
#include "profiles/collation_string_comparer.h"

CollationStringComparer::CollationStringComparer(Culture culture, bool ignoreCase)
    : collation_(engine::text::Collation::Open(culture, ignoreCase)) {}

CollationStringComparer::~CollationStringComparer() = default;

bool CollationStringComparer::Equals(std::u16string_view x, std::u16string_view y) const {
    return collation_->Equals(x, y);
}

int CollationStringComparer::GetHashCode(std::u16string_view value) const {
    return static_cast<int>(collation_->Hash(value));
}
