/*
 * Connects the browser to the engine. Run creates the WebGL context and a WebRunner, registers the
 * frame callback and returns; after that the page drives the game. Animation frames and the
 * exported C functions at the end reach the runner through the pointer current. A frame fits the
 * screen, steps the game, draws, plays sounds, runs queued work, flushes the store and publishes
 * the state.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/gui/gui_drawing.h"
#include "engine/render/draw_list.h"
#include "platform/web/gl_painter.h"
#include "platform/web/page_calls.h"
#include "platform/web/web_audio.h"

namespace platform::web {

namespace {

// The queue's work gets what is left of a frame after the game: a few milliseconds.
constexpr std::chrono::microseconds kQueueBudget{4000};
// On hide, the queued file work is done before the store is flushed.
constexpr std::chrono::microseconds kHideBudget{200000};

// The exported functions receive no object, so they find the runner here and do nothing while it
// is null.
WebRunner* current = nullptr;

}  // namespace

WebRunner::WebRunner(engine::Engine& engine, WebOptions options)
    : engine_(engine), options_(std::move(options)), pointer_(engine.GetInput()) {
    current = this;
}

WebRunner::~WebRunner() {
    // A second call of Run builds the new runner before the old one is destroyed; by then current
    // points to the new one and must stay.
    if (current == this) current = nullptr;
}

void WebRunner::SetPainter(std::unique_ptr<GlPainter> painter) {
    painter_ = std::move(painter);
}

void WebRunner::SetAudio(std::unique_ptr<WebAudio> audio) {
    audio_ = std::move(audio);
}

void WebRunner::OnPointer(int kind, int id, float x, float y) {
    engine::Vec2 at(x, y);
    switch (kind) {
        case 0:
            pointer_.MouseDown(at);
            break;
        case 1:
            pointer_.MouseUp(at);
            break;
        case 2:
            pointer_.MouseMove(at);
            break;
        case 3:
            pointer_.FingerDown(id, at);
            break;
        case 4:
            pointer_.FingerUp(id, at);
            break;
        case 5:
            pointer_.FingerMove(id, at);
            break;
        case 6:
            pointer_.KeyDown(at);
            break;
        case 7:
            pointer_.KeyUp(at);
            break;
        default:
            break;
    }
}

void WebRunner::OnVisibility(bool hidden) {
    // paused_ makes the pause and resume steps run once per change, while a repeated hidden event
    // still runs the queue and flushes below.
    if (hidden && !paused_) {
        paused_ = true;
        engine_.SetPaused(true);
        if (audio_) audio_->SetSuspended(true);
    } else if (!hidden && paused_) {
        paused_ = false;
        lastFrame_ = -1.0;  // the time away is not game time
        engine_.SetPaused(false);
        if (audio_) audio_->SetSuspended(false);
    }
    if (hidden) {
        // The page may be killed from here on: the appends already queued, then the store.
        engine::MainThreadQueue::Get().RunDue(kHideBudget);
        hoopdrop_store_flush(1);
    }
    Publish();
}

void WebRunner::Fit(const ViewportFit& fit) {
    engine::Screen& screen = engine_.GetScreen();
    screen.width = fit.width;
    screen.height = fit.height;
    screen.dpi = fit.dpi;
    pointer_.SetScreenHeight(static_cast<float>(fit.height));
}

void WebRunner::Frame(double nowSeconds, const ViewportFit& fit) {
    // No step, drawing or publishing happens while paused; OnVisibility publishes the pause
    // itself.
    if (paused_) return;
    Fit(fit);
    // A negative lastFrame_ marks the first frame or the first after a pause, which has no earlier
    // time to measure from and counts as 1/60 s. Otherwise, frames at 10.000 and 10.016 give
    // 0.016.
    double delta = lastFrame_ < 0.0 ? 1.0 / 60.0 : nowSeconds - lastFrame_;
    lastFrame_ = nowSeconds;
    if (options_.step) {
        options_.step(delta);
    } else {
        engine_.Step(delta);
    }
    if (painter_) {
        engine::BuildDrawList(engine_.GetScene(), engine_.GetScreen(), drawList_);
        // The painter keeps the list's order, so labels appended after the scene are drawn over
        // it.
        engine::AppendGuiLabels(engine_.GetGui(), engine_.GetScreen(), drawList_);
        painter_->Draw(drawList_);
    }
    ++frames_;
    if (audio_) {
        audio_->Play(engine_.GetAudio());
    } else {
        // Without audio the requests are still emptied, or they would pile up from frame to frame.
        engine_.GetAudio().Drain();
    }
    engine::MainThreadQueue::Get().RunDue(kQueueBudget);
    hoopdrop_store_flush(0);
    Publish();
}

void WebRunner::Publish() {
    PageState state = options_.describe ? options_.describe() : PageState{};
    hoopdrop_page_publish(state.screen.c_str(), state.score, state.best, frames_, paused_ ? 1 : 0);
}

namespace {

ViewportFit FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    ViewportFit fit = FitViewport(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    // Setting a canvas's size clears it and replaces its drawing buffer even when the size is the
    // same, so it is set on a change alone.
    if (width != fit.width || height != fit.height) {
        emscripten_set_canvas_element_size("#canvas", fit.width, fit.height);
    }
    return fit;
}

void AnimationFrame(void*) {
    // emscripten_get_now counts milliseconds, while Frame takes seconds.
    if (current) current->Frame(emscripten_get_now() / 1000.0, FitCanvas());
}

}  // namespace

int Run(engine::Engine& engine, WebOptions options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    // The desktop draws without multisampling too; it would only cost a phone its fill rate.
    attributes.antialias = false;
    // WebGL 2 is tried first, then WebGL 1.
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) {
        attributes.majorVersion = 1;
        context = emscripten_webgl_create_context("#canvas", &attributes);
        if (context > 0) {
            emscripten_webgl_make_context_current(context);
            // WebGL 1 has 32-bit indices only through this extension; WebGL 2 has them built in.
            emscripten_webgl_enable_extension(context, "OES_element_index_uint");
        }
    }
    if (context <= 0) {
        hoopdrop_page_report("This browser cannot draw the game: WebGL is off or missing.");
        return 1;
    }
    emscripten_webgl_make_context_current(context);
    // Static because the browser goes on calling frames after Run returns. The runner keeps a
    // reference to the engine, so the engine must outlive that return too.
    static std::unique_ptr<WebRunner> runner;
    runner = std::make_unique<WebRunner>(engine, std::move(options));
    // Built after the context is made current, as GlPainter's constructor needs it.
    runner->SetPainter(std::make_unique<GlPainter>());
    runner->SetAudio(std::make_unique<WebAudio>());
    // A tap before the first frame already lands where the player sees it.
    runner->Fit(FitCanvas());
    hoopdrop_page_listen();
    // The first 0 leaves the pace to requestAnimationFrame; the second lets this call return
    // instead of simulating an endless loop.
    emscripten_set_main_loop_arg(AnimationFrame, nullptr, 0, 0);
    return 0;
}

}  // namespace platform::web

extern "C" {

// EMSCRIPTEN_KEEPALIVE stops the linker from dropping a function that no C++ code calls.
EMSCRIPTEN_KEEPALIVE void hoopdrop_on_pointer(int kind, int id, float x, float y) {
    if (platform::web::current) platform::web::current->OnPointer(kind, id, x, y);
}

EMSCRIPTEN_KEEPALIVE void hoopdrop_on_visibility(int hidden) {
    if (platform::web::current) platform::web::current->OnVisibility(hidden != 0);
}

}  // extern "C"
