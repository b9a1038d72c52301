/*
 * Starts SDL video, then creates the window and its renderer, and takes them down in the opposite
 * order. Hints come first because SDL reads the driver choice while starting. Once the Window
 * object exists, a failed step simply returns and the destructor cleans up whatever was made. The
 * size methods relate window coordinates to the renderer's pixels, which may differ.
 */
#include "platform/sdl/window.h"

#include <SDL.h>

#include "engine/log/log.h"

namespace platform::sdl {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (settings.offscreen) {
        // The override priority wins over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The software renderer draws into memory; backing that with a GL texture would only
        // load the GL stack (a third of start-up time and most of the memory).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // Touches are read as fingers; the mouse events SDL would make up from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction too: a mouse click does not also arrive as a finger.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::log::Error(std::string("cannot start SDL video: ") + SDL_GetError());
        // No Window exists yet to do this in its destructor.
        SDL_Quit();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.offscreen) flags |= SDL_WINDOW_HIDDEN;
    window->window_ =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         settings.width, settings.height, flags);
    if (!window->window_) {
        engine::log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (!settings.offscreen) {
        window->renderer_ = SDL_CreateRenderer(
            window->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    // Reached for offscreen windows and when no accelerated renderer could be made.
    if (!window->renderer_) {
        window->renderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!window->renderer_) {
        engine::log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(window->renderer_, &info) == 0) {
        // Asks the renderer what it got, since the fallback did not request vsync. If the query
        // fails, vsync_ stays false.
        window->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_SetRenderDrawBlendMode(window->renderer_, SDL_BLENDMODE_BLEND);
    return window;
}

Window::~Window() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

int Window::GetRefreshRate() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::GetDrawableSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSize(window_, &width, &height);
    }
}

engine::Vec2 Window::GetPixelScale() const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    int width = 0;
    int height = 0;
    GetDrawableSize(width, height);
    // A window without area would divide by zero. Otherwise a 450 wide window with 900 pixels
    // across gives 2.
    if (windowWidth <= 0 || windowHeight <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(width) / windowWidth, static_cast<float>(height) / windowHeight};
}

RgbaImage Window::ReadPixels() const {
    RgbaImage image;
    GetDrawableSize(image.width, image.height);
    // The cast comes first so the product is computed in size_t, four bytes a pixel. RGBA32 means
    // the byte order R, G, B, A on any machine.
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(),
                             image.width * 4) != 0) {
        engine::log::Error(std::string("cannot read the frame: ") + SDL_GetError());
        // An empty image tells the caller that reading failed.
        image = {};
    }
    return image;
}

}  // namespace platform::sdl
