/*
 * Compares, hashes and upper-cases text for the engine. Open gets a collator from the page as an
 * integer id, and the object it returns passes that id back with each comparison and hash, so the
 * language rules stay on the page's side.
 */
#include <cwctype>
#include <stdexcept>

#include "engine/text/culture.h"
#include "platform/web/page_calls.h"

namespace engine::text {
namespace {

class IntlCollation final : public Collation {
public:
    explicit IntlCollation(int id) : id_(id) {}

    bool Equals(std::u16string_view x, std::u16string_view y) const override {
        return hoopdrop_collator_equal(id_, x.data(), x.size(), y.data(), y.size()) != 0;
    }

    uint32_t Hash(std::u16string_view text) const override {
        // The cast keeps all 32 bits: a hash of -1 becomes 4294967295.
        return static_cast<uint32_t>(hoopdrop_collator_hash(id_, text.data(), text.size()));
    }

private:
    int id_;
};

}  // namespace

std::unique_ptr<Collation> Collation::Open(Culture culture, bool ignoreCase) {
    int id = hoopdrop_collator_open(culture == Culture::Current ? 1 : 0, ignoreCase ? 1 : 0);
    // Just a negative id means failure; 0 is accepted.
    if (id < 0)
        throw std::runtime_error("cannot open the collation: this browser has no Intl.Collator");
    return std::make_unique<IntlCollation>(id);
}

// The C library's mapping, which here covers all of Unicode, is the simple one to one mapping.
char32_t ToUpperInvariant(char32_t c) {
    return static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
}

}  // namespace engine::text
