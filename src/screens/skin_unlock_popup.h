#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class BallParameters;

/// The pop-up of an unlocked skin, over a dimmed screen outside the round: it slides up, shows
/// the skin and its reward text and waits to be closed. Its queue is kept for the whole run of
/// the app, so skins unlocked during a round wait across reloads for the next home screen.
class SkinUnlockPopup : public engine::Component {
public:
    struct EditorReferences {
        /// The sliding panel, a child of this component's object.
        engine::Handle<engine::RectTransform> rectTransform;
        engine::Handle<engine::Image> ballImage;
        engine::Handle<engine::Text> descriptionText;
        /// Full-screen dimming image.
        engine::Handle<engine::Image> fadeImage;
        engine::Handle<engine::CanvasGroup> closeButton;
    };

    EditorReferences references;
    /// Not persisted: lost when the app ends.
    static inline std::vector<const BallParameters*> pendingUnlockedSkins;
    bool isShowingPendingUnlockedSkin = false;

    /// Queues the skin; outside a round the next pop-up shows at once.
    void Show(const BallParameters& parameters);
    /// Shows the pop-up of the next queued skin unless one is on screen.
    void CheckPending();
    /// Closes the pop-up; the next queued one follows, and the last rebuilds the skin list.
    void Hide();
};
