/*
 * Turns the begin and end of single contacts into enter and exit events per collider pair. Begin
 * and End order the two colliders by serial_, so either argument order finds the same entry, and
 * adjust its count. TakeEvents compares that count with what was last reported, emits the
 * difference and drops finished entries.
 */
#include "engine/physics/contact_pairs.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"

namespace engine {

namespace {

ContactSnapshot Reversed(ContactSnapshot snapshot) {
    // The points stay as they are; only the normal and the velocities depend on the side.
    snapshot.normal = -snapshot.normal;
    std::swap(snapshot.velocityFirst, snapshot.velocitySecond);
    return snapshot;
}

}  // namespace

ContactPairs::Pair* ContactPairs::Find(const Collider* first, const Collider* second,
                                       bool trigger) {
    for (Pair& pair : pairs_) {
        if (pair.first == first && pair.second == second && pair.trigger == trigger) return &pair;
    }
    return nullptr;
}

void ContactPairs::Begin(Collider& a, Collider& b, bool trigger, const ContactSnapshot& snapshot) {
    bool swapped = b.serial_ < a.serial_;
    Collider& first = swapped ? b : a;
    Collider& second = swapped ? a : b;
    Pair* pair = Find(&first, &second, trigger);
    if (!pair) {
        pairs_.push_back(
            {&first, &second, trigger, Handle<Collider>(&first), Handle<Collider>(&second)});
        pair = &pairs_.back();
    }
    // Further contacts of an overlapping pair leave the snapshot alone, and so does a restart
    // before the pair's end was taken.
    if (++pair->count == 1 && !pair->reported) {
        pair->snapshot = swapped ? Reversed(snapshot) : snapshot;
    }
    pair->changed = true;
}

void ContactPairs::End(Collider& a, Collider& b, bool trigger) {
    bool swapped = b.serial_ < a.serial_;
    Pair* pair = swapped ? Find(&b, &a, trigger) : Find(&a, &b, trigger);
    // An end without a counted begin, as after Forget, is ignored, so the count never goes
    // negative.
    if (!pair || pair->count == 0) return;
    --pair->count;
    pair->changed = true;
}

void ContactPairs::Forget(const Collider& collider) {
    std::erase_if(pairs_, [&](const Pair& pair) {
        return pair.first == &collider || pair.second == &collider;
    });
}

void ContactPairs::TakeEvents(std::vector<ContactEvent>& out) {
    bool anyIdle = false;
    for (Pair& pair : pairs_) {
        if (!pair.changed) continue;
        pair.changed = false;
        bool overlapping = pair.count > 0;
        // A pair that began and ended since the last call has count 0 and reported false: it gives
        // no event and is erased below.
        if (overlapping != pair.reported) {
            pair.reported = overlapping;
            if (pair.trigger) {
                out.push_back({overlapping ? ContactEvent::Kind::TriggerEnter
                                           : ContactEvent::Kind::TriggerExit,
                               pair.firstHandle,
                               pair.secondHandle,
                               {}});
            } else if (overlapping) {
                // The end of a solid contact sends nothing; it only clears reported, so that the
                // next one enters again.
                out.push_back({ContactEvent::Kind::CollisionEnter, pair.firstHandle,
                               pair.secondHandle, pair.snapshot});
            }
        }
        anyIdle = anyIdle || !overlapping;
    }
    if (anyIdle) {
        std::erase_if(pairs_, [](const Pair& pair) { return pair.count == 0 && !pair.reported; });
    }
}

}  // namespace engine
