#pragma once

namespace engine {
class Audio;
}

namespace platform::web {

/// The synthesised clips played through Web Audio, which starts with the first tap or key, and
/// vibrations sent to navigator.vibrate where the browser has it. Requests made before the
/// first tap are dropped, as a browser would mute them anyway.
class WebAudio {
public:
    /// Synthesises every clip and hands it to the page.
    WebAudio();
    /// Plays and drains the frame's requests.
    void Play(engine::Audio& audio);
    void SetSuspended(bool suspended);
};

}  // namespace platform::web
