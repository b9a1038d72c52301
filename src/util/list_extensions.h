#pragma once

#include <optional>
#include <vector>

#include "util/extension_methods_list.h"

/// The short name for a random pick.
class ListExtensions {
public:
    /// Same as ExtensionMethodsList::GetRandomValue.
    template <class T>
    static std::optional<T> Random(const std::vector<T>& list, engine::Random& random) {
        return ExtensionMethodsList::GetRandomValue(list, random);
    }
};
