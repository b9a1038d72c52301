#pragma once

#include "app/shot_course.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Scene;
class SpriteRenderer;
}  // namespace engine
class BallAnchor;

/// Teaches a new player when to cut: a ring pulses round the hanging ball while a cut would
/// drop it cleanly through the next hoop. It shows from the first catch of a round until the
/// player has passed a second hoop in one round; then "TapHint" is stored as 1 and it never
/// shows again. An install that scored before the hint existed counts as taught.
class TapHint : public engine::Component {
public:
    /// Preference key: 0 while the hint still teaches, 1 once taught.
    static constexpr const char* kKey = "TapHint";

    struct EditorReferences {
        /// The ring, a world sprite over the course; hidden while the hint waits.
        engine::Handle<engine::SpriteRenderer> ring;
    };
    EditorReferences references;

    bool IsShowing() const;

    void Start() override;
    /// After the anchor's update, so this frame's swing is known.
    void LateUpdate() override;

private:
    void Hide();

    bool taught_ = true;
    int passes_ = 0;
    int lastScore_ = 0;
    /// 1 on a good frame, then fading, so that a short good moment still reads.
    float glow_ = 0.0f;
    float pulseTime_ = 0.0f;
    engine::Handle<BallAnchor> studied_;
    ShotCourse course_;
};

/// The hint with its ring, hidden until it has something to show.
TapHint* BuildTapHint(engine::Scene& scene);
