#pragma once

#include <memory>

namespace engine {

/// Base of everything a Handle can point at. Its life token expires when it is destroyed, which is
/// how handles, tweens and routines learn that their object is gone.
class Trackable {
public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    /// Expires when this object is destroyed.
    std::weak_ptr<const void> GetLifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

/// A weak reference to a scene object or component: reads as absent once its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->GetLifeToken();
    }

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Handle(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
