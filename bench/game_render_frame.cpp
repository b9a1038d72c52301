// One software-rendered frame of a round in progress (the bot playing the whole game scene),
// drawn as the game's offscreen runs draw it: the real draw list through the SDL painter on the
// offscreen driver. Beside it, timed in alternation, a bare SDL program's frame: 60 rotated,
// tinted 48 px quads and a text. The medians and their ratio are the figure; the engine's step
// is not part of either.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/autoplay.h"
#include "engine/render/draw_list.h"
#include "game_bench_support.h"
#include "paired_timing.h"
#include "platform/sdl/draw_list_painter.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/window.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 800;
constexpr int kQuads = 60;
constexpr int kQuadPixels = 48;
/// Frames played before measuring: the round under way, its hoops and decorations in view.
constexpr int kWarmUpFrames = 600;

/// The bare frame's picture: a soft-edged disc, made once.
SDL_Texture* MakeDisc(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(kQuadPixels * kQuadPixels);
    for (int y = 0; y < kQuadPixels; ++y) {
        for (int x = 0; x < kQuadPixels; ++x) {
            float u = (x + 0.5f) / kQuadPixels * 2.0f - 1.0f;
            float v = (y + 0.5f) / kQuadPixels * 2.0f - 1.0f;
            float alpha = std::clamp((1.0f - std::sqrt(u * u + v * v)) * 8.0f, 0.0f, 1.0f);
            pixels[static_cast<size_t>(y) * kQuadPixels + x] =
                static_cast<Uint32>(alpha * 255.0f) << 24 | 0xffffff;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kQuadPixels, kQuadPixels);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kQuadPixels * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

struct BareFrame {
    SDL_Renderer* renderer;
    SDL_Texture* disc;
    SDL_Texture* text;
    int textWidth = 0;
    int textHeight = 0;
    int frame = 0;

    void Draw() {
        SDL_SetRenderDrawColor(renderer, 48, 77, 120, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kQuads; ++i) {
            SDL_SetTextureColorMod(disc, static_cast<Uint8>(80 + i * 3), 200,
                                   static_cast<Uint8>(255 - i * 2));
            SDL_SetTextureAlphaMod(disc, 230);
            SDL_FRect target{static_cast<float>(20 + (i % 6) * 70),
                             static_cast<float>(40 + (i / 6) * 72), kQuadPixels, kQuadPixels};
            SDL_RenderCopyExF(renderer, disc, nullptr, &target, (frame + i * 7) % 360, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_FRect target{(kWidth - textWidth) / 2.0f, 100.0f, static_cast<float>(textWidth),
                         static_cast<float>(textHeight)};
        SDL_RenderCopyF(renderer, text, nullptr, &target);
        SDL_RenderPresent(renderer);
        ++frame;
    }
};

void BM_GameRenderFrameVsBareSdl(benchmark::State& state) {
    auto window = platform::sdl::Window::Open({"bench", kWidth, kHeight, true});
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    SDL_Renderer* renderer = window->GetRenderer();
    bench_support::GameUnderTest game;
    engine::Engine& engine = game.GetEngine();
    window->GetDrawableSize(engine.GetScreen().width, engine.GetScreen().height);
    platform::sdl::DrawListPainter painter(renderer, HOOPDROP_FONT_PATH);
    engine::DrawList drawList;
    AutoplayBot bot(engine);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        bot.Step();
        platform::sdl::DrawFrame(engine, renderer, painter, drawList);
        SDL_RenderPresent(renderer);
    }

    TTF_Init();
    TTF_Font* font = TTF_OpenFont(HOOPDROP_FONT_PATH, 40);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "最高分 128", {255, 255, 255, 255});
    BareFrame bare{renderer, MakeDisc(renderer), SDL_CreateTextureFromSurface(renderer, surface)};
    bare.textWidth = surface->w;
    bare.textHeight = surface->h;
    SDL_FreeSurface(surface);

    bench_support::PairedTiming timing;
    for (auto _ : state) {
        bot.Step();
        timing.AddSubject(bench_support::PairedTiming::Time(1, [&] {
            platform::sdl::DrawFrame(engine, renderer, painter, drawList);
            SDL_RenderPresent(renderer);
        }));
        timing.AddBaseline(bench_support::PairedTiming::Time(1, [&] { bare.Draw(); }));
    }
    timing.Report(state, "game_frame", "bare_frame");
    state.counters["commands"] = static_cast<double>(drawList.commands.size());
    state.counters["triangles"] = static_cast<double>(drawList.indices.size() / 3);

    SDL_DestroyTexture(bare.text);
    SDL_DestroyTexture(bare.disc);
    TTF_CloseFont(font);
    TTF_Quit();
}
BENCHMARK(BM_GameRenderFrameVsBareSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
