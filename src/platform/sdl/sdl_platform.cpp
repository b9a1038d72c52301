/*
 * Runs the main loop: handle events, step the engine, draw, present, play the requested sounds,
 * then wait for the next frame. A paused loop only waits for events and counts no frame. Offscreen
 * runs share the loop but step by a fixed time, make no sound or haptic player and are not paced,
 * so they finish as fast as they can draw.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/gui/gui_drawing.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_pixel_cache.h"
#include "platform/sdl/build_id.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/event_pump.h"
#include "platform/sdl/font_file.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/haptics.h"
#include "platform/sdl/sound_player.h"
#include "platform/sdl/window.h"

namespace platform::sdl {

namespace {

constexpr double kOffscreenDelta = 1.0 / 60.0;
/// A frame done within this many seconds leaves time for painting one deferred picture.
constexpr double kIdleFrameSeconds = 0.25 / 60.0;

void UpdateScreen(engine::Engine& engine, const Window& window) {
    engine::Screen& screen = engine.GetScreen();
    window.GetDrawableSize(screen.width, screen.height);
    float dpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window.GetSdlWindow());
    // When the display or its density is unknown, screen.dpi keeps the value it had.
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
        screen.dpi = dpi;
    }
}

void PlayRequests(engine::Audio& audio, SoundPlayer* sound, Haptics* haptics) {
    if (sound) {
        for (const engine::Audio::Sound& request : audio.GetPendingSounds())
            sound->Play(request);
    }
    if (haptics) {
        for (int milliseconds : audio.GetPendingVibrations())
            haptics->Vibrate(milliseconds);
    }
    // Reached without players too, as in offscreen runs, so requests are drained there as well.
    audio.Drain();
}

/// Pictures painted once are kept in the data folder, for the code that painted them.
void UseArtCache(const engine::Engine& engine) {
    std::string version = ProgramBuildId();
    // Without a data folder there is nowhere to keep pictures, and without a build id those
    // painted by other code could not be told apart, so no cache is set.
    if (engine.GetDataDir().empty() || version.empty()) return;
    engine::SpritePixelCache::SetShared(std::make_unique<engine::SpritePixelCache>(
        engine.GetDataDir() / "cache" / "art", std::move(version)));
}

}  // namespace

void DrawFrame(engine::Engine& engine, SDL_Renderer* renderer, DrawListPainter& painter,
               engine::DrawList& drawList) {
    // What no camera covers stays black.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // The scene goes into the list first and the GUI labels are appended to it, so the order of
    // these calls matters.
    engine::BuildDrawList(engine.GetScene(), engine.GetScreen(), drawList);
    engine::AppendGuiLabels(engine.GetGui(), engine.GetScreen(), drawList);
    painter.Draw(drawList);
}

int Run(engine::Engine& engine, const SdlOptions& options) {
    const bool screenshot = !options.screenshot.empty();
    const bool offscreen = options.offscreen || screenshot;
    UseArtCache(engine);
    std::unique_ptr<Window> window =
        Window::Open({options.title, options.width, options.height, offscreen});
    if (!window) {
        // The engine is told to quit on this path as well, so callers need not do it after a
        // failure.
        engine.Quit();
        return 1;
    }
    // Made after the first frame is on screen: the mixer's libraries and the haptic device scan
    // would otherwise delay it.
    std::optional<SoundPlayer> sound;
    std::optional<Haptics> haptics;
    SDL_Renderer* renderer = window->GetRenderer();
    // Declared after the window and so destroyed before it, while the window that supplied the
    // renderer still exists.
    DrawListPainter painter(renderer, FindFontFile());
    engine::DrawList drawList;
    EventPump events(engine, *window, !offscreen);
    FramePacer pacer;

    // With a screenshot, -1 becomes 30 frames, while an explicit 5 stays 5. Without one, -1 stays
    // negative and the loop has no frame limit.
    int frames = options.frames < 0 && screenshot ? kScreenshotFrames : options.frames;
    int status = 0;
    for (int frame = 0; frames < 0 || frame < frames;) {
        events.Poll();
        if (engine.IsQuitRequested()) break;
        if (events.IsPaused()) {
            events.Wait();
            // Moves the pacer's start to now, so the first step after a pause does not get the
            // whole pause as its delta.
            pacer.Restart();
            continue;
        }
        UpdateScreen(engine, *window);
        double delta = pacer.Tick();
        auto frameStart = FramePacer::Clock::now();
        if (options.beforeFrame) options.beforeFrame(frame + 1);
        engine.Step(offscreen ? kOffscreenDelta : delta);

        DrawFrame(engine, renderer, painter, drawList);
        ++frame;
        // Pixels are read before SDL_RenderPresent, because the back buffer's content is not
        // defined afterwards. A failed write sets the exit status but does not stop the loop.
        if (screenshot && frame == frames && !SavePng(window->ReadPixels(), options.screenshot)) {
            status = 1;
        }
        if (options.shotAfterFrame) {
            std::filesystem::path shot = options.shotAfterFrame(frame);
            if (!shot.empty() && !SavePng(window->ReadPixels(), shot)) status = 1;
        }
        SDL_RenderPresent(renderer);
        // True once, after the first present; later frames find the players made.
        if (!offscreen && !sound) {
            sound.emplace();
            haptics.emplace();
        }
        PlayRequests(engine.GetAudio(), sound ? &*sound : nullptr, haptics ? &*haptics : nullptr);
        if (!offscreen) {
            // Pictures not shown yet are painted in the time frames leave, one at a time.
            std::chrono::duration<double> spent = FramePacer::Clock::now() - frameStart;
            // The limit is about 4.2 ms: a frame that took 3 ms paints one picture, one that took
            // 5 ms paints none. This comes before pacing, so the sleep does not count as time
            // spent.
            if (spent.count() < kIdleFrameSeconds) engine::PaintPendingSprite();
            pacer.Pace(engine.GetTime().GetTargetFrameRate(), window->IsVsync(),
                       window->GetRefreshRate());
        }
    }
    engine.Quit();
    // Takes back the cache that UseArtCache shared, so it does not outlast the run.
    engine::SpritePixelCache::SetShared(nullptr);
    return status;
}

}  // namespace platform::sdl
