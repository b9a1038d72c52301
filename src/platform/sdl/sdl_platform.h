#pragma once

#include <filesystem>
#include <functional>
#include <string>

struct SDL_Renderer;

namespace engine {
class Engine;
struct DrawList;
}  // namespace engine

namespace platform::sdl {

struct SdlOptions {
    /// The window's size in window coordinates; portrait 9:16 by default. Resizable.
    int width = 450;
    int height = 800;
    /// Frames to run; -1 runs until the engine is asked to quit or the window is closed.
    /// With a screenshot, -1 means kScreenshotFrames.
    int frames = -1;
    /// No display and no sound: the offscreen video driver, the software renderer and frames
    /// of exactly 1/60 s.
    bool offscreen = false;
    /// When set: offscreen, and the last frame written to this PNG file.
    std::filesystem::path screenshot;
    std::string title = "hoopdrop";
    /// Called before each frame's step with the frame's number (1 for the first).
    std::function<void(int frame)> beforeFrame;
    /// Called once each frame is drawn; a non-empty path writes that frame there as PNG.
    std::function<std::filesystem::path(int frame)> shotAfterFrame;
};

inline constexpr int kScreenshotFrames = 30;

class DrawListPainter;

/// Draws the frame the engine's scene and immediate GUI show (into `drawList`, kept for its
/// storage) with `painter`, ready to be presented.
void DrawFrame(engine::Engine& engine, SDL_Renderer* renderer, DrawListPainter& painter,
               engine::DrawList& drawList);

/// Runs the engine in a window: events, one engine step per frame with the real time that
/// passed, the scene drawn, sounds and vibrations played. Frames stop while the application is
/// paused (minimised, unfocused, in the background). Ends with Engine::Quit. Returns the process
/// exit status: 0, or 1 when there is no display or the screenshot cannot be written.
int Run(engine::Engine& engine, const SdlOptions& options);

}  // namespace platform::sdl
