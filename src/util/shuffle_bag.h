#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/log/log.h"
#include "util/element_text.h"

/// Deals its elements in random order, each exactly once per cycle: after an Add, n elements
/// come out as n - 1 random picks and then the one left, and the cycle starts over.
/// The list operations act on the elements directly and keep the cycle's position, except
/// that a removal never leaves the position past the last element.
template <class T>
class ShuffleBag {
public:
    /// Logs the item, appends it and starts a fresh cycle over all elements.
    void Add(const T& item) {
        engine::log::Debug(ElementText(item));
        data_.push_back(item);
        cursor_ = static_cast<int>(data_.size()) - 1;
    }

    /// The next element of the cycle; none when the bag is empty.
    std::optional<T> Next(engine::Random& random) {
        if (cursor_ <= 0) {
            cursor_ = static_cast<int>(data_.size()) - 1;
            if (data_.empty()) return std::nullopt;
            return data_.front();
        }
        int picked = random.Range(0, cursor_ + 1);
        std::swap(data_[static_cast<size_t>(picked)], data_[static_cast<size_t>(cursor_)]);
        --cursor_;
        return data_[static_cast<size_t>(cursor_ + 1)];
    }

    T& operator[](size_t index) { return data_[index]; }
    const T& operator[](size_t index) const { return data_[index]; }
    size_t Count() const { return data_.size(); }
    bool IsReadOnly() const { return false; }

    /// The first position of item, or -1.
    int IndexOf(const T& item) const {
        auto found = std::find(data_.begin(), data_.end(), item);
        return found == data_.end() ? -1 : static_cast<int>(found - data_.begin());
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// Warns and does nothing when index is past the count.
    void Insert(size_t index, const T& item) {
        if (index > data_.size()) {
            engine::log::Warning("ShuffleBag: can't insert at " + std::to_string(index) + " > " +
                                 std::to_string(data_.size()));
            return;
        }
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }

    /// Warns and does nothing when index is at or past the count.
    void RemoveAt(size_t index) {
        if (index >= data_.size()) {
            engine::log::Warning("ShuffleBag: can't remove at " + std::to_string(index) +
                                 " >= " + std::to_string(data_.size()));
            return;
        }
        data_.erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
        KeepCursorInside();
    }

    /// Removes the first occurrence; false when there is none.
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<size_t>(index));
        return true;
    }

    void Clear() {
        data_.clear();
        KeepCursorInside();
    }

    /// Copies the elements into array from arrayIndex on; warns and copies nothing when they
    /// do not fit.
    void CopyTo(std::span<T> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < data_.size()) {
            engine::log::Warning("ShuffleBag: the array is too small to copy into");
            return;
        }
        std::copy(data_.begin(), data_.end(),
                  array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }

    auto begin() { return data_.begin(); }
    auto end() { return data_.end(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

private:
    // A position past the end would make Next read outside the list.
    void KeepCursorInside() { cursor_ = std::min(cursor_, static_cast<int>(data_.size()) - 1); }

    std::vector<T> data_;
    int cursor_ = 0;  ///< last position of the part not dealt yet in this cycle
};
