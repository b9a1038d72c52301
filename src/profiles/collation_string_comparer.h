#pragma once

#include <memory>

#include "engine/text/culture.h"
#include "profiles/string_equality_comparer.h"

/// Text equality under a culture's collation rules (the platform's collation: ICU on the
/// desktop, the browser's in the page): canonically equivalent texts are equal; with
/// ignoreCase, texts that differ only in case are equal too, accents still count.
class CollationStringComparer final : public StringEqualityComparer {
public:
    using Culture = engine::text::Collation::Culture;

    /// Throws std::runtime_error when the collation cannot be opened.
    CollationStringComparer(Culture culture, bool ignoreCase);
    ~CollationStringComparer() override;

    bool Equals(std::u16string_view x, std::u16string_view y) const override;
    int GetHashCode(std::u16string_view value) const override;

private:
    std::unique_ptr<const engine::text::Collation> collation_;
};
