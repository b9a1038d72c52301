#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Transform;

/// The local values of a transform and its parents as last seen, so that a physics step can tell
/// cheaply whether a world pose moved without composing it. Short chains are kept inline: every
/// body is compared at every step.
class TransformChain {
public:
    enum class Change { None, Local, Parent };

    /// Records from and its parents up to stop (excluded; nullptr: up to the root).
    void Capture(const Transform& from, const Transform* stop = nullptr);
    /// Local: a position, rotation or scale on the way changed; Parent: the parent links changed.
    Change Compare(const Transform& from, const Transform* stop = nullptr) const;
    /// The transform the chain starts from.
    const Transform* GetFirst() const { return count_ > 0 ? Levels()[0].transform : nullptr; }

private:
    struct Level {
        const Transform* transform;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };
    static constexpr size_t kInline = 4;

    const Level* Levels() const { return count_ <= kInline ? inline_.data() : deep_.data(); }

    std::array<Level, kInline> inline_{};
    std::vector<Level> deep_;
    size_t count_ = 0;
};

}  // namespace engine
