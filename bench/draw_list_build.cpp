/*
 * Times BuildDrawList on a hand-made scene about as full as a round, without drawing the result.
 * BuildRound fills the scene, then the benchmark steps the engine for some frames while it moves
 * the trail, and only after that does the timed loop start. Inside the loop neither the scene nor
 * the engine advances, so each pass builds from the same state.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;

// The sprite's name serves both as the object's name and as the key in the sprite library.
// BuildRound adds 73 sprites this way: 2 walls, 60 for the hoops, 4 knobs, 6 clouds and the ball.
void AddSprite(Scene& scene, const char* sprite, Vec3 position, int order) {
    auto* renderer = scene.CreateObject(sprite)->AddComponent<SpriteRenderer>();
    renderer->GetTransform().SetPosition(position);
    renderer->SetSprite(SpriteLibrary::Default().Get(sprite));
    renderer->SetSortingOrder(order);
}

// A scene like a round's: walls, a dozen hoops with their flags, anchors with ropes, clouds, the
// ball with its trail, and a heads-up display of images and shadowed labels.
void BuildRound(Scene& scene) {
    auto* camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->SetOrthographicSize(10.0f);
    AddSprite(scene, "white", {-5.5f, 0.0f, 0.0f}, 0);
    AddSprite(scene, "white", {5.5f, 0.0f, 0.0f}, 0);
    // The hoops go down from y = 8 in steps of 1.5, so the last one, i = 11, is at -8.5. The
    // ball's sorting order of 1 lies between the back of a ring at -1 and its front at 2.
    for (int i = 0; i < 12; ++i) {
        float y = 8.0f - 1.5f * static_cast<float>(i);
        AddSprite(scene, "ring_back", {0.0f, y, 0.0f}, -1);
        AddSprite(scene, "ring_front", {0.0f, y, 0.0f}, 2);
        AddSprite(scene, "flag_stick", {-1.0f, y, 0.0f}, 1);
        AddSprite(scene, "flag_pennant", {-1.0f, y + 0.5f, 0.0f}, 1);
        AddSprite(scene, "flag_stick", {1.0f, y, 0.0f}, 1);
    }
    for (int i = 0; i < 4; ++i) {
        AddSprite(scene, "knob", {0.0f, 4.0f * static_cast<float>(i), 0.0f}, 3);
        auto* rope = scene.CreateObject("rope")->AddComponent<LineRenderer>();
        // Each rope runs from its knob, at y = 0, 4, 8 or 12, to (0.5, 1), where the ball is
        // placed below.
        rope->SetPositions({{0.0f, 4.0f * static_cast<float>(i), 0.0f}, {0.5f, 1.0f, 0.0f}});
        rope->SetStartWidth(0.1f);
        rope->SetEndWidth(0.1f);
    }
    for (int i = 0; i < 6; ++i)
        AddSprite(scene, "cloud_0", {-3.0f + static_cast<float>(i), 2.0f * i, 1.0f}, -5);
    AddSprite(scene, "ball", {0.5f, 1.0f, 0.0f}, 1);
    // The benchmark looks this object up by the name "trail" to move it, so the two names must
    // stay equal.
    auto* trail = scene.CreateObject("trail")->AddComponent<TrailRenderer>();
    trail->SetStartWidth(0.4f);

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 16; ++i) {
        GameObject* element = scene.CreateObject("image", &canvas->GetTransform());
        auto* rect = element->AddComponent<RectTransform>();
        // Sixteen images in a row, from x = -200 to x = 175.
        rect->SetAnchoredPosition({-200.0f + 25.0f * i, 300.0f});
        auto* image = element->AddComponent<Image>();
        image->SetSprite(SpriteLibrary::Default().Get("rounded_rect"));
        // Alternates the two types, eight images of each, so that both are part of the
        // measurement.
        image->SetType(i % 2 ? ImageType::Sliced : ImageType::Simple);
    }
    for (int i = 0; i < 8; ++i) {
        GameObject* element = scene.CreateObject("label", &canvas->GetTransform());
        element->AddComponent<RectTransform>()->SetAnchoredPosition({0.0f, -40.0f * i});
        // The texts run from 0 to 8638 (1234 * 7), so the labels differ in content and mix Chinese
        // characters with digits.
        element->AddComponent<Text>()->SetText("最佳 " + std::to_string(1234 * i));
        element->AddComponent<Shadow>();
    }
}

void BM_BuildDrawListOfARound(benchmark::State& state) {
    Engine engine;
    // A fixed screen, so that the layout doesn't depend on the machine.
    engine.GetScreen() = {450, 800, 160.0f};
    BuildRound(engine.GetScene());
    // Half a second of frames, in which the trail moves 1.5 units right and 3 up. The movement is
    // what gives it a length to draw; standing still it would leave none.
    for (int i = 0; i < 30; ++i) {
        engine.GetScene().Find("trail")->GetTransform().Translate({0.05f, 0.1f, 0.0f});
        engine.Step(1.0 / 60.0);
    }
    // Kept outside the loop, so that its storage can be reused from one build to the next.
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(engine.GetScene(), engine.GetScreen(), list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    // Sizes after the last build, to tell whether two runs measured the same amount of work.
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
}
BENCHMARK(BM_BuildDrawListOfARound);

}  // namespace

BENCHMARK_MAIN();
