/*
 * Keeps Box2D bodies and fixtures matched to scene transforms, steps them, and hands the resulting
 * contact events to components. A collider hangs on the nearest rigidbody at or above its object,
 * or on a static body of its own. Attach and Detach make and break that link, and Rehome runs both
 * when the hierarchy changes. Edits between steps leave marks (dirty overlaps, findPairs_,
 * toRehome_) that the next Step consumes in a fixed order. bodies_ and chains_ are parallel lists,
 * so an index must mean the same body in both. Callbacks run last, when the lists are no longer
 * being walked.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/fixture_builder.h"
#include "engine/physics/kinematic_sensor_overlaps.h"
#include "engine/physics/physics_body.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Counter-clockwise for positive angles: (1, 0) turned by a quarter circle becomes (0, 1).
Vec2 Rotated(Vec2 v, float radians) {
    float c = std::cos(radians);
    float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// TakePose uses this to decide whether a teleported kinematic body has to stay awake.
bool HasTrigger(const PhysicsBody& body) {
    for (const b2Fixture* f = body.body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) return true;
    }
    return false;
}

/// Collider-local points to the body's frame, skew of rotated non-uniform parents included.
ShapeTransform ShapeToBody(const Transform& collider, const Transform& body) {
    // Only the body's position and rotation are undone, not its scale, so the fixtures carry the
    // world scale. With a collider at x = 5 scaled by 2 and a body at x = 3, both unrotated, the
    // origin is (2, 0) and the x axis (2, 0).
    Vec2 bodyPosition = body.GetPosition().xy();
    float bodyAngle = -body.GetRotation() * kDegToRad;
    auto toBody = [&](Vec3 local) {
        return Rotated(collider.TransformPoint(local).xy() - bodyPosition, bodyAngle);
    };
    ShapeTransform shape;
    shape.origin = toBody({0.0f, 0.0f, 0.0f});
    // Subtracting the origin leaves pure directions, so a local point maps to origin + x * xAxis +
    // y * yAxis.
    shape.xAxis = toBody({1.0f, 0.0f, 0.0f}) - shape.origin;
    shape.yAxis = toBody({0.0f, 1.0f, 0.0f}) - shape.origin;
    return shape;
}

}  // namespace

/// Counts Box2D's begin and end during the step; nothing else may run while the world is locked.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(ContactPairs& pairs) : pairs_(pairs) {}

    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // One sensor is enough to make the contact a trigger. Sensors get no manifold from Box2D,
        // so the snapshot keeps its defaults for them.
        bool trigger = a->IsSensor() || b->IsSensor();
        ContactSnapshot snapshot;
        if (!trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            snapshot.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < snapshot.pointCount; ++i)
                snapshot.points[i] = FromB2(manifold.points[i]);
            snapshot.normal = FromB2(manifold.normal);
            // Contacts begin before the solver answers them, so these are the velocities of the
            // approach. Read after the step, they would already include the bounce.
            snapshot.velocityFirst = FromB2(a->GetBody()->GetLinearVelocity());
            snapshot.velocitySecond = FromB2(b->GetBody()->GetLinearVelocity());
        }
        pairs_.Begin(ColliderOf(a), ColliderOf(b), trigger, snapshot);
    }

    void EndContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // The trigger flag is worked out as in BeginContact, so an end is counted against the same
        // kind of pair as its begin.
        pairs_.End(ColliderOf(a), ColliderOf(b), a->IsSensor() || b->IsSensor());
    }

private:
    ContactPairs& pairs_;
};

// Members are initialised in the order the header declares them: gravity_ must come before world_,
// and world_ and pairs_ before the recorder and the overlaps that hold references to them.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(ToB2(gravity_))),
      pairs_(std::make_unique<ContactPairs>()),
      recorder_(std::make_unique<ContactRecorder>(*pairs_)),
      overlaps_(std::make_unique<KinematicSensorOverlaps>(*world_, *pairs_)) {
    world_->SetContactListener(recorder_.get());
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vec2 gravity) {
    gravity_ = gravity;
    world_->SetGravity(ToB2(gravity));
}

// The order matters. Transforms are taken first, since that can rebuild fixtures and mark bodies
// dirty for the overlap test. Poses are written back before Dispatch, so callbacks see the
// transforms of the finished step.
void PhysicsWorld::Step(float deltaTime) {
    TakeTransforms();
    overlaps_->Update();
    if (findPairs_) {
        // Box2D pairs moved proxies only at the end of a step; teleports and type switches
        // are paired now so that their contacts begin (or carry on) in this step.
        const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
        findPairs_ = false;
    }
    world_->Step(deltaTime, kVelocityIterations, kPositionIterations);
    WriteTransforms();
    Dispatch();
}

// Joining and leaving ---------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.body_) return;
    collider.world_ = this;
    // The serial is given once and kept when the collider leaves and joins again; 0 means none
    // given yet.
    if (collider.serial_ == 0) collider.serial_ = nextSerial_++;
    Attach(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.body_) return;
    // Detach comes first: destroying the fixtures reports ended contacts to pairs_, and Forget
    // then drops those along with the rest.
    Detach(collider);
    pairs_->Forget(collider);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (!collider.body_) return;
    // The pairs are not forgotten here, unlike in RemoveCollider. findPairs_ is not needed either,
    // as Box2D looks for the contacts of new fixtures at its next step by itself.
    DestroyFixtures(collider);
    BuildFixtures(collider);
    ApplyMass(*collider.body_);
    overlaps_->MarkDirty(*collider.body_);
}

void PhysicsWorld::AddRigidbody(Rigidbody2D& rigidbody) {
    if (rigidbody.body_) return;
    rigidbody.world_ = this;
    PhysicsBody& body = CreateBody(rigidbody.GetTransform(), &rigidbody);
    // Must be set before the search below, because FindRigidbody passes over rigidbodies without a
    // body.
    rigidbody.body_ = &body;
    // Colliders below that were static, or on a body further up, move onto this one.
    std::vector<Collider*> colliders;
    rigidbody.GetGameObject().GetComponentsInChildren(colliders);
    for (Collider* collider : colliders) {
        // Skips colliders that are not in the world and those whose nearest rigidbody is a deeper
        // one.
        if (collider->body_ && collider->body_ != &body && FindRigidbody(*collider) == &rigidbody) {
            Rehome(*collider);
        }
    }
    // Attach has set the mass if a collider moved over; this covers a body that got none.
    ApplyMass(body);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody2D& rigidbody) {
    if (!rigidbody.body_) return;
    PhysicsBody& body = *rigidbody.body_;
    std::vector<Collider*> staying;
    // A copy, as Detach erases from body.colliders during the loop.
    std::vector<Collider*> colliders = body.colliders;
    for (Collider* collider : colliders) {
        GameObject& object = collider->GetGameObject();
        Detach(*collider);
        // Colliders going away with the body end here; the others become static or join a
        // body further up.
        if (collider->IsEnabled() && object.IsActiveInHierarchy() && !object.IsPendingDestroy()) {
            staying.push_back(collider);
        } else {
            pairs_->Forget(*collider);
        }
    }
    // Cleared before the colliders are attached again, so that FindRigidbody looks past this
    // rigidbody to one further up or to none.
    rigidbody.body_ = nullptr;
    DestroyBody(body);
    for (Collider* collider : staying)
        Attach(*collider);
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D& rigidbody) {
    if (!rigidbody.body_) return;
    PhysicsBody& body = *rigidbody.body_;
    b2BodyType type = ToB2(rigidbody.type_);
    if (body.body->GetType() == type) return;
    // Has to happen before the type changes, so that an overlap is not counted both here and by
    // Box2D's new contact.
    if (type == b2_dynamicBody) overlaps_->ForgetOverlapsOf(body.body);
    // SetType destroys the body's contacts and computes the mass from the densities again. That is
    // why ApplyMass follows and findPairs_ asks for new pairs before the next step.
    body.body->SetType(type);
    UpdateMoving(body);
    ApplyMass(body);
    overlaps_->MarkDirty(body);
    findPairs_ = true;
}

void PhysicsWorld::ApplyMass(PhysicsBody& body) {
    // Box2D gives mass to dynamic bodies only, so a mass set on another type waits until
    // ApplyBodyType makes the body dynamic.
    if (!body.rigidbody || body.body->GetType() != b2_dynamicBody) return;
    // The colliders' shapes give the centre and the inertia; the body's mass scales them.
    body.body->ResetMassData();
    b2MassData data;
    body.body->GetMassData(&data);
    // A mass of zero or less counts as 1.
    float mass = body.rigidbody->mass_ > 0.0f ? body.rigidbody->mass_ : 1.0f;
    if (data.mass > 0.0f) {
        // Inertia grows in proportion to mass. Shapes with a total area of 2 have mass 2 at
        // density 1, so a wanted mass of 6 triples the inertia.
        data.I *= mass / data.mass;
    } else {
        // Without shapes that have area there is no centre or inertia to scale: the body acts as a
        // point at its origin that torques do not turn.
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass;
    body.body->SetMassData(&data);
}

void PhysicsWorld::UpdateMoving(PhysicsBody& body) {
    bool moving = body.body->GetType() != b2_staticBody;
    // Looking first keeps a body from being listed twice, so this can be called after each type
    // change.
    auto it = std::find(moving_.begin(), moving_.end(), &body);
    if (moving && it == moving_.end()) moving_.push_back(&body);
    if (!moving && it != moving_.end()) moving_.erase(it);
}

PhysicsBody& PhysicsWorld::CreateBody(Transform& transform, Rigidbody2D* rigidbody) {
    // Records of destroyed bodies are reused: pooled objects come and go all the time.
    std::unique_ptr<PhysicsBody> record;
    if (spareBodies_.empty()) {
        record = std::make_unique<PhysicsBody>();
    } else {
        record = std::move(spareBodies_.back());
        spareBodies_.pop_back();
    }
    // The reference stays good when the record moves into bodies_, since only the owning pointer
    // moves. Box2D's user data relies on the same fixed address.
    PhysicsBody& body = *record;
    Vec3 position = transform.GetPosition();
    b2BodyDef def;
    def.position = {position.x, position.y};
    def.angle = transform.GetRotation() * kDegToRad;
    // Without a rigidbody the definition keeps Box2D's default type, static.
    if (rigidbody) {
        def.type = ToB2(rigidbody->type_);
        def.gravityScale = rigidbody->gravityScale_;
        def.linearDamping = rigidbody->drag_;
        def.angularDamping = rigidbody->angularDrag_;
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    body.body = world_->CreateBody(&def);
    body.transform = &transform;
    body.rigidbody = rigidbody;
    body.lossyScale = transform.GetLossyScale();
    body.position = body.body->GetPosition();
    body.angle = body.body->GetAngle();
    // The index is taken before the push, and bodies_ and chains_ grow together, so it is the
    // place in both.
    body.index = bodies_.size();
    bodies_.push_back(std::move(record));
    chains_.emplace_back().Capture(transform);
    UpdateMoving(body);
    overlaps_->MarkDirty(body);
    return body;
}

void PhysicsWorld::DestroyBody(PhysicsBody& body) {
    // The overlaps and moving_ hold pointers to this body, so they let go of it before Box2D frees
    // it. The callers have already detached its colliders.
    overlaps_->ForgetBody(body);
    std::erase(moving_, &body);
    world_->DestroyBody(body.body);
    size_t index = body.index;
    // The last entry fills the gap, so nothing else shifts. Destroying index 1 of 4 moves entry 3
    // to place 1 and sets its index to 1.
    if (index + 1 != bodies_.size()) {
        std::swap(bodies_[index], bodies_.back());
        std::swap(chains_[index], chains_.back());
        bodies_[index]->index = index;
    }
    std::unique_ptr<PhysicsBody> record = std::move(bodies_.back());
    bodies_.pop_back();
    chains_.pop_back();
    std::vector<Collider*> colliders = std::move(record->colliders);
    colliders.clear();
    *record = PhysicsBody();
    record->colliders = std::move(colliders);  // keeps its capacity
    spareBodies_.push_back(std::move(record));
}

Rigidbody2D* PhysicsWorld::FindRigidbody(const Collider& collider) const {
    // The walk starts at the collider's own object, so a rigidbody there wins over one on a
    // parent.
    for (Transform* t = &collider.GetTransform(); t; t = t->GetParent()) {
        Rigidbody2D* rigidbody = t->GetGameObject().GetComponent<Rigidbody2D>();
        if (rigidbody && rigidbody->body_) return rigidbody;
    }
    return nullptr;
}

void PhysicsWorld::Attach(Collider& collider) {
    Rigidbody2D* rigidbody = FindRigidbody(collider);
    PhysicsBody* body =
        rigidbody ? rigidbody->body_ : &CreateBody(collider.GetTransform(), nullptr);
    collider.body_ = body;
    // Tells Detach whether the body goes away with the collider.
    collider.ownsBody_ = rigidbody == nullptr;
    body->colliders.push_back(&collider);
    collider.offsetFromBody_ = body->transform != &collider.GetTransform();
    if (collider.offsetFromBody_) {
        // The chain runs from the collider up to the body's transform, which lets TakeTransforms
        // notice the collider shifting relative to its body.
        collider.offsetChain_.Capture(collider.GetTransform(), body->transform);
        offsetColliders_.push_back(&collider);
    }
    BuildFixtures(collider);
    ApplyMass(*body);
    overlaps_->MarkDirty(*body);
}

void PhysicsWorld::Detach(Collider& collider) {
    // Leaves pairs_ alone so that Rehome and RemoveRigidbody can attach the collider again; a
    // caller that lets it go for good must call Forget as well.
    PhysicsBody& body = *collider.body_;
    DestroyFixtures(collider);
    std::erase(body.colliders, &collider);
    if (collider.offsetFromBody_) std::erase(offsetColliders_, &collider);
    // A collider that leaves must not stay queued, or TakeTransforms would use it after it has
    // gone.
    std::erase(toRehome_, &collider);
    collider.body_ = nullptr;
    collider.offsetFromBody_ = false;
    if (collider.ownsBody_) {
        // Read and cleared before DestroyBody, which recycles the record that body refers to.
        collider.ownsBody_ = false;
        DestroyBody(body);
    } else {
        ApplyMass(body);
    }
}

void PhysicsWorld::Rehome(Collider& collider) {
    Detach(collider);
    Attach(collider);
}

void PhysicsWorld::BuildFixtures(Collider& collider) {
    PhysicsBody& body = *collider.body_;
    b2FixtureDef def;
    def.friction = collider.material_.friction;
    def.restitution = collider.material_.bounciness;
    // With density 1 the mass Box2D computes equals the area, and ApplyMass then scales it to the
    // wanted mass.
    def.density = 1.0f;
    def.isSensor = collider.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    // The builder is given fixtures_ to fill, so old fixtures must have gone through
    // DestroyFixtures first.
    FixtureBuilder builder(*body.body, ShapeToBody(collider.GetTransform(), *body.transform), def,
                           collider.fixtures_);
    collider.AddShapes(builder);
}

void PhysicsWorld::DestroyFixtures(Collider& collider) {
    b2Body* body = collider.body_->body;
    for (b2Fixture* fixture : collider.fixtures_) {
        // The overlaps hold this pointer, so they end before the fixture is freed.
        overlaps_->ForgetFixture(fixture);
        body->DestroyFixture(fixture);  // ends its touching contacts through the recorder
    }
    collider.fixtures_.clear();
}

// The step ----------------------------------------------------------------------------------

void PhysicsWorld::TakeTransforms() {
    // No body is created or destroyed inside this loop. Rehoming can do both and would reorder
    // bodies_ and chains_, so it waits in toRehome_ until both loops are done.
    for (size_t i = 0; i < chains_.size(); ++i) {
        PhysicsBody& body = *bodies_[i];
        if (!body.transform->HasMoved()) continue;
        body.transform->ClearMoved();
        TransformChain::Change change = chains_[i].Compare(*chains_[i].GetFirst());
        if (change == TransformChain::Change::None) continue;
        // A static collider moved under a new parent may now belong to a body there.
        if (change == TransformChain::Change::Parent && !body.rigidbody) {
            // A body without a rigidbody exists for a single collider, so front() is that
            // collider.
            toRehome_.push_back(body.colliders.front());
        }
        TakePose(body);
        Vec3 scale = body.transform->GetLossyScale();
        // The scale is baked into the fixtures, so a new one means building them again; a change
        // of pose alone does not.
        if (scale != body.lossyScale) {
            body.lossyScale = scale;
            for (Collider* collider : body.colliders) {
                DestroyFixtures(*collider);
                BuildFixtures(*collider);
            }
            ApplyMass(body);
            overlaps_->MarkDirty(body);
        }
        chains_[i].Capture(*body.transform);
    }
    for (Collider* collider : offsetColliders_) {
        const Transform* bodyTransform = collider->body_->transform;
        TransformChain::Change change =
            collider->offsetChain_.Compare(collider->GetTransform(), bodyTransform);
        if (change == TransformChain::Change::None) continue;
        if (change == TransformChain::Change::Parent) {
            toRehome_.push_back(collider);
            // The new body gets fresh fixtures when the collider is rehomed, so building them here
            // would be wasted.
            continue;
        }
        DestroyFixtures(*collider);
        BuildFixtures(*collider);
        ApplyMass(*collider->body_);
        overlaps_->MarkDirty(*collider->body_);
        collider->offsetChain_.Capture(collider->GetTransform(), bodyTransform);
    }
    // The entry is popped before Rehome, whose Detach also erases further entries of the same
    // collider.
    while (!toRehome_.empty()) {
        Collider* collider = toRehome_.back();
        toRehome_.pop_back();
        // A static collider with no rigidbody above it keeps its own body, which has already taken
        // the new pose.
        if (collider->offsetFromBody_ || FindRigidbody(*collider)) Rehome(*collider);
    }
}

void PhysicsWorld::TakePose(PhysicsBody& body) {
    Vec3 position = body.transform->GetPosition();
    b2Vec2 target{position.x, position.y};
    float angle = body.transform->GetRotation() * kDegToRad;
    // An exact comparison is enough: an unchanged pose gives the same floats. A change of z or
    // scale alone stops here and wakes nothing.
    if (target == body.position && angle == body.angle) return;
    body.body->SetTransform(target, angle);
    body.position = target;
    body.angle = angle;
    findPairs_ = true;
    // Bodies touching a teleported one must look again. A teleported body with a trigger stays
    // awake itself, as Box2D updates no contact between two sleeping bodies and a trigger's new
    // contacts wake nobody; others may sleep on, as Box2D lets unmoving kinematic bodies do.
    for (b2ContactEdge* edge = body.body->GetContactList(); edge; edge = edge->next)
        edge->other->SetAwake(true);
    b2BodyType type = body.body->GetType();
    if (type == b2_dynamicBody || (type == b2_kinematicBody && HasTrigger(body))) {
        body.body->SetAwake(true);
    }
    // Dynamic bodies are left out because Box2D makes their contacts itself.
    if (type != b2_dynamicBody) overlaps_->MarkDirty(body);
}

void PhysicsWorld::WriteTransforms() {
    for (PhysicsBody* moving : moving_) {
        PhysicsBody& body = *moving;
        b2Body* b = body.body;
        if (!b->IsAwake()) continue;
        const b2Vec2& position = b->GetPosition();
        float angle = b->GetAngle();
        if (position == body.position && angle == body.angle) continue;
        body.position = position;
        body.angle = angle;
        Transform& transform = *body.transform;
        // Box2D knows only x and y, so the transform keeps its own z.
        transform.SetPosition({position.x, position.y, transform.GetPosition().z});
        transform.SetRotation(angle * kRadToDeg);
        chains_[body.index].Capture(transform);
        transform.ClearMoved();  // its own write: nothing to take back before the next step
        // This comes after the step's overlap test, so a kinematic body moved by its velocity is
        // tested at the start of the next step.
        if (b->GetType() == b2_kinematicBody) overlaps_->MarkDirty(body);
    }
}

// Callbacks ---------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    // The events are taken once, before the first callback. Contacts that callbacks begin or end
    // are therefore reported by the next Step.
    events_.clear();
    pairs_->TakeEvents(events_);
    for (size_t i = 0; i < events_.size(); ++i) {
        Deliver(events_[i], true);
        Deliver(events_[i], false);
    }
}

void PhysicsWorld::Deliver(const ContactEvent& event, bool toFirst) {
    const Handle<Collider>& selfHandle = toFirst ? event.first : event.second;
    const Handle<Collider>& otherHandle = toFirst ? event.second : event.first;
    Collider* self = selfHandle.Get();
    Collider* other = otherHandle.Get();
    // Checked for each delivery, so a callback on the first collider can still cancel the one on
    // the second.
    if (!self || !other || !self->IsInWorld() || !other->IsInWorld()) return;
    // An object destroyed by an earlier callback is as good as gone.
    if (self->GetGameObject().IsPendingDestroy() || other->GetGameObject().IsPendingDestroy()) {
        return;
    }

    Collision collision;
    if (event.kind == ContactEvent::Kind::CollisionEnter) {
        const ContactSnapshot& snapshot = event.snapshot;
        collision.collider = other;
        collision.thisCollider = self;
        collision.rigidbody = other->GetAttachedRigidbody();
        collision.contactCount = snapshot.pointCount;
        // The snapshot's normal runs from the first collider to the second; the receiver's
        // runs from the other collider towards itself.
        Vec2 normal = toFirst ? -snapshot.normal : snapshot.normal;
        for (int i = 0; i < snapshot.pointCount; ++i)
            collision.contacts[i] = {snapshot.points[i], normal};
        // The other's velocity as seen from the receiver. If the first moves at (3, 0) and the
        // second rests, the first is told (-3, 0) and the second (3, 0).
        collision.relativeVelocity = toFirst ? snapshot.velocitySecond - snapshot.velocityFirst
                                             : snapshot.velocityFirst - snapshot.velocitySecond;
    }

    // Both the collider's object and, when elsewhere, its body's object hear of it.
    receivers_.clear();
    // Receivers are gathered as handles before the first call, because a callback may add, remove
    // or destroy components and change the lists being read.
    for (const auto& component : self->GetGameObject().GetAllComponents())
        receivers_.emplace_back(component.get());
    Rigidbody2D* rigidbody = self->GetAttachedRigidbody();
    if (rigidbody && &rigidbody->GetGameObject() != &self->GetGameObject()) {
        for (const auto& component : rigidbody->GetGameObject().GetAllComponents())
            receivers_.emplace_back(component.get());
    }
    for (size_t i = 0; i < receivers_.size(); ++i) {
        Component* receiver = receivers_[i].Get();
        // An earlier receiver may have destroyed either collider, and other would then point at
        // nothing.
        if (!selfHandle || !otherHandle) return;
        if (!receiver || !receiver->IsActiveAndEnabled()) continue;
        switch (event.kind) {
            case ContactEvent::Kind::TriggerEnter:
                receiver->OnTriggerEnter(*other);
                break;
            case ContactEvent::Kind::TriggerExit:
                receiver->OnTriggerExit(*other);
                break;
            case ContactEvent::Kind::CollisionEnter:
                receiver->OnCollisionEnter(collision);
                break;
        }
    }
}

}  // namespace engine
