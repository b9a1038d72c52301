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

/// The in-round banner of a skin an achievement unlocked: it grows in, shows the skin and the
/// achievement's description for 2 s and shrinks away, one queued skin after the other (2.6 s
/// each). Its queue belongs to the scene.
class SkinUnlockNotification : public engine::Component {
public:
    struct EditorReferences {
        /// The banner; this component sits on it.
        engine::Handle<engine::RectTransform> rectTransform;
        engine::Handle<engine::Image> ballImage;
        engine::Handle<engine::CanvasGroup> canvasGroup;
        engine::Handle<engine::Text> descriptionText;
    };

    static constexpr float kGrowSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.0f;

    EditorReferences references;
    std::vector<const BallParameters*> pendingUnlockedSkins;
    bool isShowingPendingUnlockedSkin = false;

    /// During a round: queues the skin for the pop-up and for the banner, and starts the banner
    /// when idle. Outside a round it does nothing.
    void Show(const BallParameters& parameters);
    /// Starts the banner for the next queued skin unless one is running.
    void CheckPending();
    /// Ends the running banner; the next queued one follows.
    void Hide();
};
