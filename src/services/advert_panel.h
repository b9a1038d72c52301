#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class Text;
}

/// A simulated advert: a full-screen panel that counts down in real time and closes itself.
/// onClosed(watched) runs once: true when the countdown ran out, false when the close control
/// ended it early.
class AdvertPanel : public engine::Component {
public:
    float duration = 3.0f;
    std::function<void(bool watched)> onClosed;
    engine::Handle<engine::Text> countdown;

    void Update() override;
    /// The close control.
    void Close() { Finish(false); }

private:
    void Finish(bool watched);

    float elapsed_ = 0.0f;
    bool finished_ = false;
};
