#include "engine/physics/transform_chain.h"

#include "engine/scene/transform.h"

namespace engine {

void TransformChain::Capture(const Transform& from, const Transform* stop) {
    size_t count = 0;
    for (const Transform* t = &from; t && t != stop; t = t->GetParent())
        ++count;
    deep_.clear();
    if (count > kInline) deep_.resize(count);
    Level* out = count <= kInline ? inline_.data() : deep_.data();
    for (const Transform* t = &from; t && t != stop; t = t->GetParent()) {
        *out++ = {t, t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale()};
    }
    count_ = count;
}

TransformChain::Change TransformChain::Compare(const Transform& from, const Transform* stop) const {
    const Level* levels = Levels();
    if (count_ == 0) return &from == stop ? Change::None : Change::Parent;
    if (levels[0].transform != &from) return Change::Parent;
    // Each level is read through the recorded pointer once the level below confirmed it as its
    // parent; the reads then do not wait on one another.
    bool local = false;
    for (size_t i = 0; i < count_; ++i) {
        const Level& level = levels[i];
        const Transform* t = level.transform;
        const Transform* parent = i + 1 < count_ ? levels[i + 1].transform : stop;
        if (t->GetParent() != parent) return Change::Parent;
        local = local || level.position != t->GetLocalPosition() ||
                level.rotation != t->GetLocalRotation() || level.scale != t->GetLocalScale();
    }
    return local ? Change::Local : Change::None;
}

}  // namespace engine
