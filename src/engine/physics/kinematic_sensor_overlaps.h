#pragma once

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class ContactPairs;
struct PhysicsBody;

/// Box2D makes no contact between two non-dynamic bodies, yet a kinematic collider meeting a
/// static or kinematic one must still report its trigger enter and exit when either is a
/// trigger. This finds those overlaps itself, testing again only the bodies marked dirty (moved,
/// created, rebuilt or switched), and counts them in the same pairs as Box2D's contacts.
class KinematicSensorOverlaps {
public:
    KinematicSensorOverlaps(b2World& world, ContactPairs& pairs) : world_(world), pairs_(pairs) {}

    void MarkDirty(PhysicsBody& body);
    /// Before the body goes away.
    void ForgetBody(PhysicsBody& body);
    /// Before the fixture is destroyed: its overlaps end.
    void ForgetFixture(const b2Fixture* fixture);
    /// The body became dynamic: Box2D's own contacts take over its overlaps.
    void ForgetOverlapsOf(const b2Body* body);
    /// Tests the dirty bodies against everything near them.
    void Update();

private:
    struct Overlap {
        b2Fixture* a;
        b2Fixture* b;
        bool seen;
    };

    void TestFixture(b2Fixture* fixture);
    void Begin(b2Fixture* a, b2Fixture* b);
    void End(const Overlap& overlap);

    b2World& world_;
    ContactPairs& pairs_;
    std::vector<PhysicsBody*> dirty_;
    std::vector<Overlap> overlaps_;
    std::vector<b2Fixture*> candidates_;
};

}  // namespace engine
