/*
 * Finds sensor overlaps for which Box2D makes no contacts, because neither body is dynamic, and
 * feeds them to the contact pairs as triggers. MarkDirty queues a body; Update retests the
 * fixtures of queued bodies, adds new overlaps and ends those not found again. overlaps_ holds raw
 * fixture pointers that Update and the Forget methods read, so a fixture must be forgotten before
 * it is destroyed.
 */
#include "engine/physics/kinematic_sensor_overlaps.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/physics_body.h"

namespace engine {

namespace {

/// A pair Box2D leaves alone but that must report: no dynamic body, a kinematic one, a sensor.
bool NeedsOwnTest(const b2Fixture* a, const b2Fixture* b) {
    b2BodyType typeA = a->GetBody()->GetType();
    b2BodyType typeB = b->GetBody()->GetType();
    if (typeA == b2_dynamicBody || typeB == b2_dynamicBody) return false;
    if (typeA != b2_kinematicBody && typeB != b2_kinematicBody) return false;
    return a->IsSensor() || b->IsSensor();
}

class Candidates : public b2QueryCallback {
public:
    explicit Candidates(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        // true lets the query go on to the next fixture; false would end it at the first.
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

void KinematicSensorOverlaps::MarkDirty(PhysicsBody& body) {
    // The flag mirrors membership in dirty_, so a body is queued once however often it is marked.
    if (body.overlapDirty) return;
    body.overlapDirty = true;
    dirty_.push_back(&body);
}

void KinematicSensorOverlaps::ForgetBody(PhysicsBody& body) {
    if (!body.overlapDirty) return;
    body.overlapDirty = false;
    // Left in the list, the pointer would be followed by the next Update even if the body were
    // gone.
    std::erase(dirty_, &body);
}

void KinematicSensorOverlaps::ForgetFixture(const b2Fixture* fixture) {
    std::erase_if(overlaps_, [&](const Overlap& overlap) {
        if (overlap.a != fixture && overlap.b != fixture) return false;
        End(overlap);
        return true;
    });
}

void KinematicSensorOverlaps::ForgetOverlapsOf(const b2Body* body) {
    std::erase_if(overlaps_, [&](const Overlap& overlap) {
        if (overlap.a->GetBody() != body && overlap.b->GetBody() != body) return false;
        End(overlap);
        return true;
    });
}

void KinematicSensorOverlaps::Update() {
    if (dirty_.empty()) return;
    // Overlaps of a dirty body count as gone unless the new tests find them again.
    for (Overlap& overlap : overlaps_) {
        overlap.seen = !BodyOf(overlap.a->GetBody()).overlapDirty &&
                       !BodyOf(overlap.b->GetBody()).overlapDirty;
    }
    for (PhysicsBody* body : dirty_) {
        // A body that has become dynamic is not tested: its old overlaps stay unseen and end
        // below, since Box2D now makes its contacts.
        if (body->body->GetType() == b2_dynamicBody) continue;
        for (b2Fixture* fixture = body->body->GetFixtureList(); fixture;
             fixture = fixture->GetNext()) {
            TestFixture(fixture);
        }
    }
    for (PhysicsBody* body : dirty_)
        body->overlapDirty = false;
    dirty_.clear();
    std::erase_if(overlaps_, [&](const Overlap& overlap) {
        if (overlap.seen) return false;
        End(overlap);
        return true;
    });
}

void KinematicSensorOverlaps::TestFixture(b2Fixture* fixture) {
    candidates_.clear();
    Candidates query(candidates_);
    world_.QueryAABB(&query, fixture->GetAABB(0));
    const b2Body* body = fixture->GetBody();
    for (b2Fixture* other : candidates_) {
        if (other->GetBody() == body || !NeedsOwnTest(fixture, other)) continue;
        auto known = std::find_if(overlaps_.begin(), overlaps_.end(), [&](const Overlap& o) {
            return (o.a == fixture && o.b == other) || (o.a == other && o.b == fixture);
        });
        // When both bodies are dirty, the pair comes up from each side; the second time it is
        // already seen and needs no further test.
        if (known != overlaps_.end() && known->seen) continue;
        // The query compares bounding boxes only; this tests the shapes themselves.
        bool overlapping = b2TestOverlap(fixture->GetShape(), 0, other->GetShape(), 0,
                                         body->GetTransform(), other->GetBody()->GetTransform());
        if (!overlapping) continue;
        if (known != overlaps_.end()) {
            // A known overlap gets no second Begin, which would raise the pair's count twice with
            // only one End to follow.
            known->seen = true;
        } else {
            overlaps_.push_back({fixture, other, true});
            Begin(fixture, other);
        }
    }
}

void KinematicSensorOverlaps::Begin(b2Fixture* a, b2Fixture* b) {
    pairs_.Begin(ColliderOf(a), ColliderOf(b), true, {});
}

void KinematicSensorOverlaps::End(const Overlap& overlap) {
    pairs_.End(ColliderOf(overlap.a), ColliderOf(overlap.b), true);
}

}  // namespace engine
