#pragma once

#include "engine/math/vec.h"
#include "engine/scene/handle.h"

namespace engine {

class GameObject;

/// What a pointer event handler learns about the pointer.
struct PointerEventData {
    /// Screen pixels, bottom left origin.
    Vec2 position;
    Vec2 pressPosition;
    /// The object that received the press, and the topmost element under the pointer now.
    Handle<GameObject> pointerPress;
    Handle<GameObject> pointerCurrentRaycast;
};

/// Components implementing these receive the pointer events of their element (the topmost hit
/// or its nearest ancestor with a handler of that kind).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

/// Sent to the object that received the press, wherever the pointer goes up.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// Sent when the pointer goes up over the same click handler it went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// Implemented by elements that can hold the event system's selection (an input field).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

}  // namespace engine
