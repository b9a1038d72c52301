#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "platform/sdl/pointer_router.h"
#include "platform/web/viewport_fit.h"

namespace engine {
class Engine;
}

namespace platform::web {

class GlPainter;
class WebAudio;

/// What window.hoopdrop shows of the game; the game fills it in.
struct PageState {
    std::string screen = "home";
    int score = 0;
    int best = 0;
};

struct WebOptions {
    /// One frame of the game after `delta` seconds of real time; Engine::Step when empty (the
    /// bot plays its own fixed frames instead).
    std::function<void(double delta)> step;
    /// Read after every frame for window.hoopdrop.
    std::function<PageState()> describe;
};

/// The page's frame, without its canvas (so that it runs under node too): input from the page's
/// events, one engine step per animation frame while the page is shown, the scene drawn when a
/// painter is set, sounds and vibrations, the main-thread queue's work, and the store flushed
/// when files changed. A hidden page pauses with the desktop's steps (pause callbacks,
/// preferences saved), finishes the queued file work and flushes the store at once.
class WebRunner {
public:
    WebRunner(engine::Engine& engine, WebOptions options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    /// Pointer events in drawing-buffer pixels from the top left: kind 0-2 mouse down, up, move;
    /// 3-5 finger down, up, move; 6-7 the space key down, up.
    void OnPointer(int kind, int id, float x, float y);
    void OnVisibility(bool hidden);
    /// Gives the engine the canvas's drawing-buffer size (pointer positions are turned with it).
    void Fit(const ViewportFit& fit);
    /// One animation frame at `nowSeconds`, the canvas fitted as `fit`.
    void Frame(double nowSeconds, const ViewportFit& fit);

    bool IsPaused() const { return paused_; }
    int GetFramesDrawn() const { return frames_; }
    void SetPainter(std::unique_ptr<GlPainter> painter);
    void SetAudio(std::unique_ptr<WebAudio> audio);

private:
    void Publish();

    engine::Engine& engine_;
    WebOptions options_;
    platform::sdl::PointerRouter pointer_;
    std::unique_ptr<GlPainter> painter_;
    std::unique_ptr<WebAudio> audio_;
    engine::DrawList drawList_;
    bool paused_ = false;
    double lastFrame_ = -1.0;
    int frames_ = 0;
};

/// Runs the engine in the page's canvas (#canvas) with WebGL at the device's pixel ratio,
/// re-fitted whenever the canvas's size on the page changes (a resize, the phone turning).
/// Returns at once; the browser calls the frames. Returns 1 when the page has no WebGL.
int Run(engine::Engine& engine, WebOptions options);

}  // namespace platform::web
