#pragma once

#include <string>
#include <vector>

class PseudoPool;

/// Pseudonym pickers that accept absent or empty pools.
class RandomizePseudo {
public:
    /// The pool's GetRandomString with the same bounds; empty text for an absent or empty pool.
    static std::string GetRandomPseudo(const PseudoPool* _list, int _minCharacterCount,
                                       int _maxCharacterCount);
    /// Picks one of the pools uniformly first; empty text when there is none.
    static std::string GetRandomPseudo(const std::vector<const PseudoPool*>& _list,
                                       int _minCharacterCount, int _maxCharacterCount);
    /// _numberRequired pseudonyms in drawing order. Without duplicates they are distinct entries
    /// of the pool (no length test); a pool too small for that logs a message and allows
    /// duplicates, which are then drawn with bounds 1 and -1. Empty for an absent or empty pool
    /// or a count below 1. The length bounds are
    /// accepted for the callers' sake and not applied.
    static std::vector<std::string> GetRandomPseudos(const PseudoPool* _list, int _numberRequired,
                                                     bool _duplicateAllowed, int _minCharacterCount,
                                                     int _maxCharacterCount);
};
