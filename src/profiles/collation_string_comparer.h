#pragma once

#include <unicode/uversion.h>
#include <memory>

#include "profiles/string_equality_comparer.h"

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

/// Text equality under a culture's collation rules (ICU): canonically equivalent texts are
/// equal; with ignoreCase, texts that differ only in case are equal too, accents still count.
class CollationStringComparer final : public StringEqualityComparer {
public:
    enum class Culture {
        Current,   ///< the device's locale (ICU's default, from the environment); root for C/POSIX
        Invariant  ///< the root locale's rules
    };

    /// Throws std::runtime_error when ICU cannot open the collation.
    CollationStringComparer(Culture culture, bool ignoreCase);
    ~CollationStringComparer() override;

    bool Equals(std::u16string_view x, std::u16string_view y) const override;
    int GetHashCode(std::u16string_view value) const override;

private:
    std::unique_ptr<const icu::Collator> collator_;
};
