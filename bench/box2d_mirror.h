/*
 * Copies the colliders of an engine scene into a b2World owned by the caller, so that the same
 * layout can be run by Box2D alone. MirrorColliders goes through the colliders it finds, leaves
 * out those not in the engine's world and makes a separate body for each of the others. The result
 * is a snapshot: later changes in the scene don't reach it.
 */
#pragma once

// A scene's colliders as plain Box2D bodies, the bare counterpart of the engine's physics.
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace bench_support {

inline b2Vec2 ToB2(engine::Vec2 v) {
    return {v.x, v.y};
}

/// The round's colliders as plain Box2D bodies: same shapes, poses, types and sensors.
inline void MirrorColliders(engine::Engine& engine, b2World& world) {
    std::vector<engine::Collider*> colliders =
        engine.GetScene().FindObjectsOfType<engine::Collider>();
    for (engine::Collider* collider : colliders) {
        if (!collider->IsInWorld()) continue;
        engine::Transform& t = collider->GetTransform();
        b2BodyDef def;
        engine::Rigidbody2D* body = collider->GetAttachedRigidbody();
        // A collider without a rigidbody doesn't move, so it becomes static.
        def.type = !body                                                       ? b2_staticBody
                   : body->GetBodyType() == engine::RigidbodyType2D::Dynamic   ? b2_dynamicBody
                   : body->GetBodyType() == engine::RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                               : b2_staticBody;
        def.position = ToB2(t.GetPosition().xy());
        // Box2D takes radians: 90 degrees become about 1.571.
        def.angle = t.GetRotation() * engine::kDegToRad;
        b2Body* b = world.CreateBody(&def);
        // Box2D bodies have no scale, so it is multiplied into the sizes and offsets below.
        engine::Vec3 scale = t.GetLossyScale();
        b2FixtureDef fixture;
        fixture.isSensor = collider->IsTrigger();
        // Gives dynamic bodies a mass equal to their area: a 2 by 1 box weighs 2.
        fixture.density = 1.0f;
        // Both shapes are declared out here because the fixture holds just a pointer, which must
        // stay valid until CreateFixture clones the shape.
        b2CircleShape circle;
        b2PolygonShape box;
        if (auto* c = dynamic_cast<engine::CircleCollider2D*>(collider)) {
            circle.m_radius = c->GetRadius() * scale.x;
            circle.m_p = ToB2(engine::Vec2(c->GetOffset().x * scale.x, c->GetOffset().y * scale.y));
            fixture.shape = &circle;
        } else if (auto* bx = dynamic_cast<engine::BoxCollider2D*>(collider)) {
            engine::Vec2 size = bx->GetSize();
            // SetAsBox wants half extents: a size of 4 at scale 1.5 gives 3. The angle is 0
            // because the body already carries the rotation.
            box.SetAsBox(
                size.x * scale.x * 0.5f, size.y * scale.y * 0.5f,
                ToB2(engine::Vec2(bx->GetOffset().x * scale.x, bx->GetOffset().y * scale.y)), 0.0f);
            fixture.shape = &box;
        } else {
            continue;
        }
        b->CreateFixture(&fixture);
        if (body && def.type == b2_dynamicBody) b->SetLinearVelocity(ToB2(body->GetVelocity()));
    }
}

}  // namespace bench_support
