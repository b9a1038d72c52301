#pragma once

#include <memory>
#include <string>

#include "engine/math/vec.h"
#include "platform/sdl/rgba_image.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform::sdl {

struct WindowSettings {
    std::string title = "hoopdrop";
    int width = 450;
    int height = 800;
    /// No display: the offscreen video driver and the software renderer.
    bool offscreen = false;
};

/// SDL's video, the window and its renderer. Opening initialises SDL's video; closing it
/// shuts SDL down, so a process can open one window after another.
class Window {
public:
    /// Nothing (with the reason logged) when SDL has no display or renderer to offer.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* GetSdlWindow() const { return window_; }
    SDL_Renderer* GetRenderer() const { return renderer_; }
    /// True when presenting waits for the display's refresh.
    bool IsVsync() const { return vsync_; }
    /// The display's refresh rate in Hz; 0 when unknown.
    int GetRefreshRate() const;
    /// What is drawn on, in pixels: larger than the window's size on HiDPI displays.
    void GetDrawableSize(int& width, int& height) const;
    /// Drawable pixels per window coordinate (mouse positions come in window coordinates).
    engine::Vec2 GetPixelScale() const;
    /// The drawn frame, before it is presented.
    RgbaImage ReadPixels() const;

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
};

}  // namespace platform::sdl
