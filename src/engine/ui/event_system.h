#pragma once

#include <vector>

#include "engine/math/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/text_input_queue.h"
#include "engine/ui/ui_raycast.h"

namespace engine {

/// The scene's UI input: every frame it reads the engine's pointer, raycasts the UI and sends
/// pointer down, up and click to the handlers of the element hit, and keeps the selected
/// element. The most recently enabled one is current.
class EventSystem : public Component {
public:
    /// The current event system, or nullptr.
    static EventSystem* GetCurrent();

    /// Topmost first; see RaycastUI.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    /// True when the pointer's current position is over an element that receives pointer
    /// events.
    bool IsPointerOverGameObject() const;
    /// True when this frame's press at `screenPoint` landed on an element that receives pointer
    /// events, as the UI stood before its handlers ran: a button that closes its panel with
    /// this press still counts as under it for the rest of the frame.
    bool TookPressThisFrame(Vec2 screenPoint) const;

    GameObject* GetCurrentSelectedGameObject() const { return selected_.Get(); }
    /// Deselects the previous element (its deselect handlers run) and selects this one.
    void SetSelectedGameObject(GameObject* object);
    /// The object that received the press of the pointer still held, or nullptr.
    GameObject* GetPressedObject() const { return press_.Get(); }

    TextInputQueue& GetTextInput() { return textInput_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// Text no field took this frame is dropped.
    void LateUpdate() override { textInput_.Clear(); }

private:
    void ProcessPress(Vec2 position);
    void ProcessRelease(Vec2 position);

    static Handle<EventSystem> current_;

    Handle<GameObject> press_;
    Handle<GameObject> selected_;
    bool pressed_ = false;
    Vec2 pressPosition_;
    // The frame whose press hit the UI, or -1.
    int pressHitFrame_ = -1;
    TextInputQueue textInput_;
    mutable SortingCanvasCache canvases_;
};

}  // namespace engine
