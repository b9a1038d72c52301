/*
 * Answers equality and hash calls for units and for texts from two shared comparers, at least one
 * of which is set by either constructor. When both are set, each serves its own kind; when one is
 * missing, the other stands in. Equals and GetHashCode of the same kind test the same pointer
 * first, so values found equal are also hashed by the comparer that judged them. The named
 * instances are built on first use and shared from then on.
 */
#include "profiles/character_comparer.h"

#include <cstdint>
#include <stdexcept>

#include "profiles/collation_string_comparer.h"
#include "profiles/ordinal_string_comparer.h"

CharacterComparer::CharacterComparer(std::shared_ptr<const StringEqualityComparer> stringComparer) {
    if (!stringComparer) throw std::invalid_argument("stringComparer is null");
    // Taking over the two inner comparers avoids a chain of wrappers; one that is null there stays
    // null here.
    if (auto other = std::dynamic_pointer_cast<const CharacterComparer>(stringComparer)) {
        charComparer_ = other->charComparer_;
        stringComparer_ = other->stringComparer_;
        return;
    }
    // The cast leaves charComparer_ null when the object compares texts only, and it must run
    // before the next line moves stringComparer away.
    charComparer_ = std::dynamic_pointer_cast<const CharEqualityComparer>(stringComparer);
    stringComparer_ = std::move(stringComparer);
}

CharacterComparer::CharacterComparer(std::shared_ptr<const CharEqualityComparer> charComparer) {
    if (!charComparer) throw std::invalid_argument("charComparer is null");
    if (auto other = std::dynamic_pointer_cast<const CharacterComparer>(charComparer)) {
        charComparer_ = other->charComparer_;
        stringComparer_ = other->stringComparer_;
        return;
    }
    stringComparer_ = std::dynamic_pointer_cast<const StringEqualityComparer>(charComparer);
    charComparer_ = std::move(charComparer);
}

const CharacterComparer& CharacterComparer::Ordinal() {
    static const CharacterComparer instance(std::make_shared<OrdinalStringComparer>(false));
    return instance;
}

const CharacterComparer& CharacterComparer::OrdinalIgnoreCase() {
    static const CharacterComparer instance(std::make_shared<OrdinalStringComparer>(true));
    return instance;
}

const CharacterComparer& CharacterComparer::CurrentCulture() {
    // This comparer handles texts only, so single units reach it as one-unit texts. If opening the
    // collation throws, the static stays unbuilt and the next call tries again.
    static const CharacterComparer instance(std::make_shared<CollationStringComparer>(
        CollationStringComparer::Culture::Current, false));
    return instance;
}

const CharacterComparer& CharacterComparer::CurrentCultureIgnoreCase() {
    static const CharacterComparer instance(
        std::make_shared<CollationStringComparer>(CollationStringComparer::Culture::Current, true));
    return instance;
}

const CharacterComparer& CharacterComparer::InvariantCulture() {
    static const CharacterComparer instance(std::make_shared<CollationStringComparer>(
        CollationStringComparer::Culture::Invariant, false));
    return instance;
}

const CharacterComparer& CharacterComparer::InvariantCultureIgnoreCase() {
    static const CharacterComparer instance(std::make_shared<CollationStringComparer>(
        CollationStringComparer::Culture::Invariant, true));
    return instance;
}

bool CharacterComparer::Equals(char16_t x, char16_t y) const {
    if (charComparer_) return charComparer_->Equals(x, y);
    return stringComparer_->Equals(std::u16string_view(&x, 1), std::u16string_view(&y, 1));
}

int CharacterComparer::GetHashCode(char16_t value) const {
    if (charComparer_) return charComparer_->GetHashCode(value);
    return stringComparer_->GetHashCode(std::u16string_view(&value, 1));
}

bool CharacterComparer::Equals(std::u16string_view x, std::u16string_view y) const {
    if (stringComparer_) return stringComparer_->Equals(x, y);
    if (x.data() == y.data() && x.size() == y.size()) return true;
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!charComparer_->Equals(x[i], y[i])) return false;
    }
    return true;
}

int CharacterComparer::GetHashCode(std::u16string_view value) const {
    if (stringComparer_) return stringComparer_->GetHashCode(value);
    // An empty text hashes like a single u'\0'; the two still compare unequal because their sizes
    // differ.
    if (value.empty()) return charComparer_->GetHashCode(u'\0');
    // Unsigned so that the multiplication wraps instead of overflowing.
    uint32_t hash = static_cast<uint32_t>(charComparer_->GetHashCode(value[0]));
    // Order counts in the mix: unit hashes 97 and 98 give 98 ^ (97 * 397) = 98 ^ 38509 = 38415. A
    // one-unit text keeps its unit's hash.
    for (size_t i = 1; i < value.size(); ++i) {
        hash = static_cast<uint32_t>(charComparer_->GetHashCode(value[i])) ^ (hash * 397u);
    }
    return static_cast<int>(hash);
}
