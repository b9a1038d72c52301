/*
 * Turns the engine's pointer state into calls on UI handlers. Update takes the press before the
 * release, so a tap that starts and ends within one frame still gives down, up and click in that
 * order. ProcessPress raycasts, adjusts the selection and remembers the pressed object;
 * ProcessRelease uses that object to send the up and to decide on a click. Between events the
 * pressed and selected objects are kept in handles.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/pointer_events.h"

namespace engine {

Handle<EventSystem> EventSystem::current_;

namespace {

// The nearest object from `start` up whose active and enabled components handle T.
template <class T>
GameObject* FindHandlerObject(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->GetParent()) {
        for (const auto& component : t->GetGameObject().GetAllComponents()) {
            // The result is the object and not the component, so that Execute can then call each
            // active handler of that type on it.
            if (component->IsActiveAndEnabled() && dynamic_cast<T*>(component.get())) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

// Calls `call` on every active and enabled T of the object. Handlers may change the object's
// components, so the list is taken first and each handler is checked again before its call.
template <class T, class Call>
void Execute(GameObject* object, Call call) {
    if (!object) return;
    std::vector<Handle<Component>> handlers;
    for (const auto& component : object->GetAllComponents()) {
        // Disabled components are listed too: whether one is active is decided just before its
        // call, so an earlier handler can still switch a later one on or off.
        if (dynamic_cast<T*>(component.get())) handlers.emplace_back(component.get());
    }
    for (const Handle<Component>& handler : handlers) {
        Component* component = handler.Get();
        if (component && component->IsActiveAndEnabled()) call(*dynamic_cast<T*>(component));
    }
}

GameObject* TopHit(const std::vector<RaycastResult>& hits) {
    return hits.empty() ? nullptr : hits.front().gameObject;
}

}  // namespace

EventSystem* EventSystem::GetCurrent() {
    return current_.Get();
}

void EventSystem::OnEnable() {
    current_ = this;
}

void EventSystem::OnDisable() {
    // If another event system was enabled later, it stays current. When the current one goes, an
    // older one does not take over until it is enabled again.
    if (current_ == this) current_.Reset();
    // Forgetting the press means that a release arriving after the system is enabled again sends
    // nothing.
    press_.Reset();
    pressed_ = false;
    textInput_.SetWanted(false);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    Engine& engine = Engine::Get();
    return RaycastUI(canvases_.Get(engine.GetScene()), engine.GetScreen(), screenPoint);
}

bool EventSystem::IsPointerOverGameObject() const {
    return !RaycastAll(Engine::Get().GetInput().GetPointerPosition()).empty();
}

bool EventSystem::TookPressThisFrame(Vec2 screenPoint) const {
    return pressHitFrame_ == Engine::Get().GetTime().GetFrameCount() &&
           pressPosition_ == screenPoint;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // Selecting the same object again runs neither its deselect nor its select handlers.
    if (selected_ == object) return;
    GameObject* previous = selected_.Get();
    // Stored before the handlers run, so one that asks for the selection already sees the new
    // object.
    selected_ = object;
    Execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Update() {
    const Input& input = Engine::Get().GetInput();
    if (input.GetPointerDown()) ProcessPress(input.GetPointerPosition());
    if (input.GetPointerUp()) ProcessRelease(input.GetPointerPosition());
}

void EventSystem::ProcessPress(Vec2 position) {
    GameObject* hit = TopHit(RaycastAll(position));
    pressHitFrame_ = hit ? Engine::Get().GetTime().GetFrameCount() : -1;
    // A press outside the selected element ends its selection.
    if (FindHandlerObject<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);

    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    data.pointerCurrentRaycast = hit;
    // The hit may be a child such as a label on a button, so the event goes to the nearest object,
    // from the hit upwards, that handles it.
    GameObject* pressObject = FindHandlerObject<IPointerDownHandler>(hit);
    data.pointerPress = pressObject;
    Execute<IPointerDownHandler>(pressObject,
                                 [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An element that handles clicks but not pointer down is remembered here instead; without this
    // its release would find no pressed object and no click would follow.
    if (!pressObject) pressObject = FindHandlerObject<IPointerClickHandler>(hit);
    press_ = pressObject;
    pressed_ = true;
    pressPosition_ = position;
}

void EventSystem::ProcessRelease(Vec2 position) {
    if (!pressed_) return;
    // The press is cleared before the handlers run, so during OnPointerUp and OnPointerClick
    // GetPressedObject returns nullptr.
    pressed_ = false;
    GameObject* pressObject = press_.Get();
    press_.Reset();
    if (!pressObject) return;
    GameObject* hit = TopHit(RaycastAll(position));
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    data.pointerPress = pressObject;
    data.pointerCurrentRaycast = hit;
    // The up goes to the pressed object wherever the pointer is released, which lets a button drop
    // its pressed state after the pointer has slid off it.
    Execute<IPointerUpHandler>(pressObject, [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs the release to lead to the object that took the press. Pressing a button's
    // label and releasing on its background counts, as both lead to the button; releasing on
    // another button gives only the up. A press taken by a child that handles just pointer down
    // gives its parent no click.
    if (FindHandlerObject<IPointerClickHandler>(hit) == pressObject) {
        Execute<IPointerClickHandler>(pressObject,
                                      [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
