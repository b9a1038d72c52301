// The bare counterpart of the game's start-up measurement: an SDL program that opens a window,
// a renderer and the game's font, draws one line of text and presents one frame. --offscreen
// renders without a display, with the offscreen driver and the software renderer, as the game's
// offscreen runs do; `--offscreen FILE.png` also writes the frame there, as the game's
// --screenshot does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    const bool offscreen = argc >= 2 && std::strcmp(argv[1], "--offscreen") == 0;
    const char* png = offscreen && argc == 3 ? argv[2] : nullptr;
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare-sdl-frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 450, 800,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    offscreen ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    TTF_Font* font = TTF_OpenFont(HOOPDROP_FONT_PATH, 40);
    if (!renderer || !font) {
        std::fprintf(stderr, "bare-sdl-frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
    SDL_RenderClear(renderer);
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "最高分 0", SDL_Color{255, 255, 255, 255});
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_Rect target{(450 - text->w) / 2, 100, text->w, text->h};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    int status = 0;
    if (png) {
        SDL_Surface* frame =
            SDL_CreateRGBSurfaceWithFormat(0, 450, 800, 32, SDL_PIXELFORMAT_RGBA32);
        if (!frame ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame->pixels,
                                 frame->pitch) != 0 ||
            IMG_SavePNG(frame, png) != 0) {
            std::fprintf(stderr, "bare-sdl-frame: %s\n", SDL_GetError());
            status = 1;
        }
        SDL_FreeSurface(frame);
    }
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return status;
}
