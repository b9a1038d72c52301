#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::text {

/// Text equality under a culture's collation rules: canonically equivalent texts are equal; with
/// ignoreCase, texts that differ only in case are equal too, accents still count. The platform
/// provides it: ICU on the desktop, the browser's Intl.Collator in the page.
class Collation {
public:
    enum class Culture {
        Current,   ///< the device's language; the root rules for the C/POSIX locale
        Invariant  ///< the root rules
    };

    /// Throws std::runtime_error when the collation cannot be opened.
    static std::unique_ptr<Collation> Open(Culture culture, bool ignoreCase);
    virtual ~Collation() = default;

    virtual bool Equals(std::u16string_view x, std::u16string_view y) const = 0;
    /// The same for every two texts that are Equals; differing texts mostly differ.
    virtual uint32_t Hash(std::u16string_view text) const = 0;
};

/// The simple (one to one) upper-case mapping of a code point, the same in every culture.
char32_t ToUpperInvariant(char32_t c);

}  // namespace engine::text
