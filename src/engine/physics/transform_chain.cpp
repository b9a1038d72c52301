#include "engine/physics/transform_chain.h"

#include "engine/scene/transform.h"

namespace engine {

void TransformChain::Capture(const Transform& from, const Transform* stop) {
    levels_.clear();
    for (const Transform* t = &from; t && t != stop; t = t->GetParent()) {
        levels_.push_back({t, t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale()});
    }
}

TransformChain::Change TransformChain::Compare(const Transform& from, const Transform* stop) const {
    const Transform* t = &from;
    bool local = false;
    for (const Level& level : levels_) {
        if (t != level.transform) return Change::Parent;
        if (level.position != t->GetLocalPosition() || level.rotation != t->GetLocalRotation() ||
            level.scale != t->GetLocalScale()) {
            local = true;
        }
        t = t->GetParent();
    }
    if (t != stop) return Change::Parent;
    return local ? Change::Local : Change::None;
}

}  // namespace engine
