#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/text/culture.h"

namespace engine::text {
namespace {

int32_t Length(std::u16string_view text) {
    return static_cast<int32_t>(text.size());
}

// ICU reads the "C" and "POSIX" locales as en_US_POSIX, whose collation orders letters by
// code and so cannot ignore case; like a system with no culture chosen, take the root rules.
const icu::Locale& DeviceLocale() {
    const icu::Locale& locale = icu::Locale::getDefault();
    return std::strcmp(locale.getVariant(), "POSIX") == 0 ? icu::Locale::getRoot() : locale;
}

class IcuCollation final : public Collation {
public:
    explicit IcuCollation(std::unique_ptr<icu::Collator> collator)
        : collator_(std::move(collator)) {}

    bool Equals(std::u16string_view x, std::u16string_view y) const override {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult order =
            collator_->compare(x.data(), Length(x), y.data(), Length(y), status);
        return U_SUCCESS(status) && order == UCOL_EQUAL;
    }

    uint32_t Hash(std::u16string_view text) const override {
        // Texts that collate equal have the same sort key, so hashing the key keeps the contract.
        int32_t size = collator_->getSortKey(text.data(), Length(text), nullptr, 0);
        std::vector<uint8_t> key(static_cast<size_t>(size));
        collator_->getSortKey(text.data(), Length(text), key.data(), size);
        uint32_t hash = 2166136261u;  // FNV-1a
        for (uint8_t byte : key)
            hash = (hash ^ byte) * 16777619u;
        return hash;
    }

private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace

std::unique_ptr<Collation> Collation::Open(Culture culture, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale& locale =
        culture == Culture::Current ? DeviceLocale() : icu::Locale::getRoot();
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator) {
        throw std::runtime_error(std::string("cannot open the ICU collation: ") +
                                 u_errorName(status));
    }
    // Tertiary strength tells case apart; secondary ignores case but keeps accents.
    collator->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
    return std::make_unique<IcuCollation>(std::move(collator));
}

char32_t ToUpperInvariant(char32_t c) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

}  // namespace engine::text
