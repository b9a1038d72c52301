#pragma once

#include <array>
#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/handle.h"

namespace engine {

class Collider;

/// What a solid contact looked like when it began, seen from its first collider.
struct ContactSnapshot {
    std::array<Vec2, 2> points{};
    int pointCount = 0;
    Vec2 normal;  // from the first collider towards the second
    Vec2 velocityFirst;
    Vec2 velocitySecond;
};

struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    Kind kind;
    Handle<Collider> first;
    Handle<Collider> second;
    ContactSnapshot snapshot;
};

/// Overlap counts per collider pair (triggers and solid contacts apart). Begin and End only
/// count; TakeEvents then reports the pairs whose overlap started or ended since the last call,
/// so a contact that ends and begins again in between (a fixture rebuilt, a body type switched)
/// reports nothing.
class ContactPairs {
public:
    /// snapshot is seen from a (used for solid contacts only).
    void Begin(Collider& a, Collider& b, bool trigger, const ContactSnapshot& snapshot);
    void End(Collider& a, Collider& b, bool trigger);
    /// Drops every pair of collider without reporting it.
    void Forget(const Collider& collider);
    /// Appends the enters and exits due, first collider of each pair the older one.
    void TakeEvents(std::vector<ContactEvent>& out);

private:
    struct Pair {
        Collider* first;
        Collider* second;
        bool trigger;
        Handle<Collider> firstHandle;
        Handle<Collider> secondHandle;
        int count = 0;
        bool reported = false;  // an enter went out and its exit has not
        bool changed = false;
        ContactSnapshot snapshot;
    };

    Pair* Find(const Collider* first, const Collider* second, bool trigger);

    std::vector<Pair> pairs_;
};

}  // namespace engine
