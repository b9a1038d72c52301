#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/value.h"

namespace analytics {

/// A dictionary from text keys to values that keeps insertion order, as the event writers
/// need. Lookups are linear: event dictionaries hold a few dozen entries at most.
template <typename V>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, V>;

    OrderedDictionary() = default;
    /// Later entries replace earlier ones with the same key.
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries)
            Set(e.first, e.second);
    }

    /// Adds the entry when the key is new; false (and no change) when it is already there.
    bool TryAdd(std::string key, V value) {
        if (ContainsKey(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    /// Stores the value under the key, replacing an existing value in place.
    void Set(std::string key, V value) {
        for (Entry& e : entries_) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    const V* Find(std::string_view key) const {
        for (const Entry& e : entries_) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    void Reserve(size_t n) { entries_.reserve(n); }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

using Dictionary = OrderedDictionary<Value>;

}  // namespace analytics
