#pragma once

#include <vector>

#include "engine/math/vec.h"

namespace engine {

class Transform;

/// The local values of a transform and its parents as last seen, so that a physics step can tell
/// cheaply whether a world pose moved without composing it.
class TransformChain {
public:
    enum class Change { None, Local, Parent };

    /// Records from and its parents up to stop (excluded; nullptr: up to the root).
    void Capture(const Transform& from, const Transform* stop = nullptr);
    /// Local: a position, rotation or scale on the way changed; Parent: the parent links changed.
    Change Compare(const Transform& from, const Transform* stop = nullptr) const;

private:
    struct Level {
        const Transform* transform;
        Vec3 position;
        float rotation;
        Vec3 scale;
    };

    std::vector<Level> levels_;
};

}  // namespace engine
