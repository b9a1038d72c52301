/*
 * Supplies the objects that the physics tests drop into a scene, with a component that records
 * what the physics reports to them. MakeBall and MakeBox attach a ContactLog to what they build; a
 * test then steps frames and reads the text through Log, or the full collision data from the
 * component. A test that must act in the middle of a callback sets one of the reactions before
 * stepping.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene.h"

/// Notes the physics callbacks its object receives as "enter Tag", "exit Tag" and "hit Tag",
/// and runs the optional reactions after noting.
class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        entries.push_back("enter " + other.GetTag());
        // The reactions are optional, and calling an empty std::function throws, hence the check.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        entries.push_back("exit " + other.GetTag());
        if (onExit) onExit(other);
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        entries.push_back("hit " + collision.collider->GetTag());
        // Only hits are stored here, while entries also takes trigger events, so an index into one
        // list does not fit the other once both kinds have arrived.
        collisions.push_back(collision);
        if (onHit) onHit(collision);
    }

    std::vector<std::string> entries;
    std::vector<engine::Collision> collisions;
    std::function<void(engine::Collider&)> onEnter;
    std::function<void(engine::Collider&)> onExit;
    std::function<void(const engine::Collision&)> onHit;
};

/// A dynamic ball tagged "Ball" with a contact log.
inline engine::GameObject* MakeBall(engine::Scene& scene, engine::Vec2 position,
                                    float radius = 0.25f) {
    engine::GameObject* ball = scene.CreateObject("ball");
    ball->SetTag("Ball");
    ball->GetTransform().SetPosition(position);
    ball->AddComponent<engine::Rigidbody2D>();
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    ball->AddComponent<ContactLog>();
    return ball;
}

/// A box without a body (so static), with a contact log.
inline engine::GameObject* MakeBox(engine::Scene& scene, const std::string& tag,
                                   engine::Vec2 position, engine::Vec2 size, bool trigger = false) {
    engine::GameObject* box = scene.CreateObject(tag);
    box->SetTag(tag);
    box->GetTransform().SetPosition(position);
    auto* collider = box->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    collider->SetTrigger(trigger);
    box->AddComponent<ContactLog>();
    return box;
}

// The object must carry a ContactLog. The result is a reference to the live list, so a test can
// clear it between phases and later see only new events.
inline std::vector<std::string>& Log(engine::GameObject* object) {
    return object->GetComponent<ContactLog>()->entries;
}
