#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "util/element_text.h"

/// A block of list positions from start to end, both included.
struct IndexRange {
    size_t start = 0;
    size_t end = 0;
};

/// List helpers: random picks, containment, swapping, shuffling, rotating. Problems are
/// logged as engine warnings and leave the list unchanged.
class ExtensionMethodsList {
public:
    /// A uniformly random element; no element for an empty list.
    template <class T>
    static std::optional<T> GetRandomValue(const std::vector<T>& list, engine::Random& random);

    /// amount elements drawn without replacement, in drawing order; none when the list holds
    /// fewer than amount.
    template <class T>
    static std::optional<std::vector<T>> GetDistinctRandomValues(const std::vector<T>& source,
                                                                 size_t amount,
                                                                 engine::Random& random);

    /// True when every value occurs in source (repeated values need one occurrence).
    template <class T>
    static bool ContainsAll(const std::vector<T>& source, const std::vector<T>& values);

    template <class T>
    static void Swap(std::vector<T>& list, size_t firstIndex, size_t secondIndex);

    /// Swaps every position with a uniformly random one.
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random);

    /// Rotates any random-access list: a positive offset moves the last offset elements to the
    /// front, a negative one the first |offset| to the end (modulo the count).
    template <std::ranges::random_access_range List>
    static void Shift(List& list, int offset);

    /// Exchanges two non-overlapping blocks of any random-access list, whichever comes first;
    /// the blocks may differ in length and the elements between them keep their order.
    template <std::ranges::random_access_range List>
    static void SwapRange(List& list, IndexRange baseRange, IndexRange destRange);

    /// "[a,b,c]" when showListContent, else the list type's name.
    template <class T>
    static std::string ToString(const std::vector<T>& list, bool showListContent);

private:
    static std::string TypeName(const std::type_info& type);
};

template <class T>
std::optional<T> ExtensionMethodsList::GetRandomValue(const std::vector<T>& list,
                                                      engine::Random& random) {
    if (list.empty()) return std::nullopt;
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

template <class T>
std::optional<std::vector<T>> ExtensionMethodsList::GetDistinctRandomValues(
    const std::vector<T>& source, size_t amount, engine::Random& random) {
    if (source.size() < amount) return std::nullopt;
    std::vector<T> remaining = source;
    std::vector<T> drawn;
    drawn.reserve(amount);
    for (size_t i = 0; i < amount; ++i) {
        T value =
            remaining[static_cast<size_t>(random.Range(0, static_cast<int>(remaining.size())))];
        remaining.erase(std::find(remaining.begin(), remaining.end(), value));
        drawn.push_back(std::move(value));
    }
    return drawn;
}

template <class T>
bool ExtensionMethodsList::ContainsAll(const std::vector<T>& source, const std::vector<T>& values) {
    return std::all_of(values.begin(), values.end(), [&source](const T& value) {
        return std::find(source.begin(), source.end(), value) != source.end();
    });
}

template <class T>
void ExtensionMethodsList::Swap(std::vector<T>& list, size_t firstIndex, size_t secondIndex) {
    if (firstIndex >= list.size() || secondIndex >= list.size()) {
        engine::log::Warning("Can't swap indexes, the list is out of range : " +
                             std::to_string(std::max(firstIndex, secondIndex)) + " > " +
                             std::to_string(list.size()));
        return;
    }
    using std::swap;
    swap(list[firstIndex], list[secondIndex]);
}

template <class T>
void ExtensionMethodsList::Shuffle(std::vector<T>& list, engine::Random& random) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
        Swap(list, static_cast<size_t>(i), static_cast<size_t>(random.Range(0, count)));
    }
}

template <std::ranges::random_access_range List>
void ExtensionMethodsList::Shift(List& list, int offset) {
    auto count = static_cast<long long>(std::ranges::size(list));
    if (count < 2) {
        engine::log::Warning("Can't shift, the list does not have enough elements");
        return;
    }
    long long right = (offset % count + count) % count;
    if (right == 0) return;
    auto first = std::ranges::begin(list);
    std::rotate(first, first + (count - right), first + count);
}

template <std::ranges::random_access_range List>
void ExtensionMethodsList::SwapRange(List& list, IndexRange baseRange, IndexRange destRange) {
    size_t count = static_cast<size_t>(std::ranges::size(list));
    size_t largest = std::max({baseRange.start, baseRange.end, destRange.start, destRange.end});
    if (largest >= count) {
        engine::log::Warning("Can't swap index range, the list is out of range : " +
                             std::to_string(largest) + " > " + std::to_string(count));
        return;
    }
    if (baseRange.end < baseRange.start || destRange.end < destRange.start) {
        engine::log::Warning(
            "Can't swap index range, baseRange.end < baseRange.start OR destRange.end < "
            "destRange.start");
        return;
    }
    if (baseRange.start <= destRange.end && destRange.start <= baseRange.end) {
        engine::log::Warning("Can't swap index range, baseRange and destRange overlap");
        return;
    }
    const IndexRange& a = baseRange.start < destRange.start ? baseRange : destRange;
    const IndexRange& b = baseRange.start < destRange.start ? destRange : baseRange;
    using Diff = std::ranges::range_difference_t<List>;
    auto at = [&list](size_t index) { return std::ranges::begin(list) + static_cast<Diff>(index); };
    size_t lengthA = a.end - a.start + 1;
    size_t lengthB = b.end - b.start + 1;
    // A middle B -> B A middle -> B middle A.
    std::rotate(at(a.start), at(b.start), at(b.end + 1));
    std::rotate(at(a.start + lengthB), at(a.start + lengthB + lengthA), at(b.end + 1));
}

template <class T>
std::string ExtensionMethodsList::ToString(const std::vector<T>& list, bool showListContent) {
    if (!showListContent) return TypeName(typeid(list));
    std::string text = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) text += ",";
        text += ElementText(list[i]);
    }
    return text + "]";
}
