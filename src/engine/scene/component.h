#pragma once

#include <functional>
#include <string>

#include "engine/scene/handle.h"

namespace engine {

class Collider;
class GameObject;
class Routine;
class Transform;
struct Collision;

/// Behaviour attached to a game object. Override only the callbacks you use; the engine calls
/// them in its frame order: Awake when created (after the build that made it), OnEnable/OnDisable
/// as it becomes active or inactive, Start before its first update, then FixedUpdate, the physics
/// notifications, Update and LateUpdate; OnDestroy when the object goes away.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Defined in game_object.h.
    template <class T>
    T* GetComponent() const;

    /// Runs action after delay seconds of game time, unless this component is destroyed first.
    void Invoke(std::function<void()> action, float delay);
    void CancelInvoke();

    /// Starts a routine owned by this component: it runs at once up to its first wait and is
    /// stopped when the object is deactivated or destroyed.
    void StartRoutine(Routine routine, std::string tag = {});
    void StopRoutines(const std::string& tag);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty per-frame callbacks note that they are not overridden, so the scene stops
    // calling them (an override must not call them either).
    virtual void FixedUpdate() { runsFixedUpdate_ = false; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void Update() { runsUpdate_ = false; }
    virtual void LateUpdate() { runsLateUpdate_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;   // OnEnable ran and OnDisable has not yet
    int liveIndex_ = -1;  // its place in the scene's live list
    bool runsFixedUpdate_ = true;
    bool runsUpdate_ = true;
    bool runsLateUpdate_ = true;
    bool dead_ = false;
};

}  // namespace engine
