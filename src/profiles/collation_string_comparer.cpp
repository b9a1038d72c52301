#include "profiles/collation_string_comparer.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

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

}  // namespace

CollationStringComparer::CollationStringComparer(Culture culture, bool ignoreCase) {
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
    collator_ = std::move(collator);
}

CollationStringComparer::~CollationStringComparer() = default;

bool CollationStringComparer::Equals(std::u16string_view x, std::u16string_view y) const {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult order = collator_->compare(x.data(), Length(x), y.data(), Length(y), status);
    return U_SUCCESS(status) && order == UCOL_EQUAL;
}

int CollationStringComparer::GetHashCode(std::u16string_view value) const {
    // Texts that collate equal have the same sort key, so hashing the key keeps the contract.
    int32_t size = collator_->getSortKey(value.data(), Length(value), nullptr, 0);
    std::vector<uint8_t> key(static_cast<size_t>(size));
    collator_->getSortKey(value.data(), Length(value), key.data(), size);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (uint8_t byte : key)
        hash = (hash ^ byte) * 16777619u;
    return static_cast<int>(hash);
}
