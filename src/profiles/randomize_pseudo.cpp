/*
 * Draws pseudonyms from one pool, from a random pool of several, or as a batch. Single draws end
 * in PseudoPool::GetRandomString, while a batch without duplicates picks straight from a copy of
 * the entries. An absent or empty pool gives an empty result.
 */
#include "profiles/randomize_pseudo.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "profiles/pseudo_pool.h"
#include "util/extension_methods_list.h"

std::string RandomizePseudo::GetRandomPseudo(const PseudoPool* _list, int _minCharacterCount,
                                             int _maxCharacterCount) {
    // Returning here also avoids the warning GetRandomString would log for an empty pool.
    if (_list == nullptr || _list->_strings.empty()) return {};
    return _list->GetRandomString(_minCharacterCount, _maxCharacterCount);
}

std::string RandomizePseudo::GetRandomPseudo(const std::vector<const PseudoPool*>& _list,
                                             int _minCharacterCount, int _maxCharacterCount) {
    std::optional<const PseudoPool*> pool =
        ExtensionMethodsList::GetRandomValue(_list, engine::Engine::Get().GetRandom());
    if (!pool) return {};
    // The chosen pool may be null or hold no fitting entry; the result is then empty text, with no
    // second try on another pool.
    return GetRandomPseudo(*pool, _minCharacterCount, _maxCharacterCount);
}

std::vector<std::string> RandomizePseudo::GetRandomPseudos(const PseudoPool* _list,
                                                           int _numberRequired,
                                                           bool _duplicateAllowed,
                                                           int /*_minCharacterCount*/,
                                                           int /*_maxCharacterCount*/) {
    if (_list == nullptr || _numberRequired < 1 || _list->_strings.empty()) return {};
    auto count = static_cast<size_t>(_numberRequired);
    if (_list->_strings.size() < count && !_duplicateAllowed) {
        engine::log::Debug("Not enough element in " + _list->name + " to have no duplicate");
        _duplicateAllowed = true;
    }
    std::vector<std::string> result;
    if (_duplicateAllowed) {
        // The lower bound is exclusive, so this path draws entries of at least two UTF-16 units.
        for (size_t i = 0; i < count; ++i)
            result.push_back(GetRandomPseudo(_list, 1, -1));
        return result;
    }
    engine::Random& random = engine::Engine::Get().GetRandom();
    // There are at least count entries here, so the copy cannot run out: 3 picks from 5 entries
    // draw from 5, 4 and then 3.
    std::vector<std::string> remaining = _list->_strings;
    for (size_t i = 0; i < count; ++i) {
        auto index = static_cast<size_t>(random.Range(0, static_cast<int>(remaining.size())));
        result.push_back(std::move(remaining[index]));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return result;
}
