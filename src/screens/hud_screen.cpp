/*
 * Creates the play screen's objects with their starting texts and stores them in the UI manager's
 * references, where other classes find them. HeadsUpDisplay later writes the numbers and fills,
 * HomeScreen::StartGame switches the parts on, and FloatingTexts copies the three templates. The
 * numbers written here are placeholders. Sizes and offsets are in canvas units and depend on one
 * another, so moving one element often means moving its neighbours.
 */
#include "screens/hud_screen.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"

using namespace ui_build;

namespace {

constexpr float kTopBarHeight = 150.0f;

// Makes a label that is not shown itself: FloatingTexts::Show copies it, then activates and
// colours the copy. What is set here, such as font size and shadow distance, is the look a copy
// starts from.
engine::Text* AddFloatingTemplate(engine::GameObject& parent, const std::string& name,
                                  const std::string& text, int fontSize) {
    engine::Text* label = AddText(parent, name, kCenter, {}, {300.0f, 120.0f}, text, fontSize);
    // A line wider than 300 runs past the rectangle instead of wrapping.
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    // Drawn in the skin's text shadow colour: a drop shadow and an outline.
    auto* shadow = label->GetGameObject().AddComponent<engine::Shadow>();
    shadow->SetEffectDistance({3.0f, -3.0f});
    AddOutline(label->GetGameObject());
    label->GetGameObject().SetActive(false);
    return label;
}

}  // namespace

void BuildFlash(engine::GameObject& canvas, UIManager& ui) {
    engine::Image* flash = AddBackdrop(canvas, "Flash", engine::Color::White());
    // The flash covers the whole canvas, so it must let taps through to the buttons and the game
    // below.
    flash->SetRaycastTarget(false);
    flash->GetGameObject().SetActive(false);
    ui.references.flashImage = flash;
}

void BuildBestScoreCenter(engine::GameObject& canvas, UIManager& ui) {
    engine::GameObject& center =
        AddRect(canvas, "BestScoreCenter", kCenter, {0.0f, 70.0f}, {300.0f, 110.0f})
            ->GetGameObject();
    engine::Text* caption = AddText(center, "Caption", kTop, {0.0f, 0.0f}, {300.0f, 30.0f}, "BEST",
                                    22, engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    AddOutline(caption->GetGameObject());
    ui.references.bestScoreCenterObject = &center;
    // Shares its value with the small best score in the top bar; HeadsUpDisplay::SetBestScore
    // writes both.
    ui.references.bestScoreCenterText =
        AddTextThick(center, "BestScore", kTop, {0.0f, -30.0f}, {300.0f, 70.0f}, "0", 56);
}

void BuildHud(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::GameObject& game = AddStretch(canvas, "GameUI")->GetGameObject();
    r.gameUIObject = &game;

    engine::RectTransform* top = AddRect(game, "GameTop", kTop, {}, {450.0f, kTopBarHeight});
    // FloatingTexts also uses this rectangle: its bottom edge is the height that rising texts are
    // held under, so a change of the bar's height moves that limit too.
    r.gameTopUI = top;
    engine::GameObject& bar = top->GetGameObject();
    r.scoreText = AddTextThick(bar, "Score", kTop, {0.0f, -14.0f}, {240.0f, 90.0f}, "0", 76);

    engine::GameObject& side =
        AddRect(bar, "BestScoreSide", kTopLeft, {16.0f, -20.0f}, {110.0f, 64.0f})->GetGameObject();
    engine::Text* caption =
        AddText(side, "Caption", kTopLeft, {}, {110.0f, 24.0f}, "BEST", 16,
                engine::Color(1.0f, 1.0f, 1.0f, 0.9f), engine::TextAnchor::MiddleLeft);
    AddOutline(caption->GetGameObject(), kInk, 1.5f);
    engine::Text* best = AddText(side, "BestScore", kTopLeft, {0.0f, -22.0f}, {110.0f, 40.0f}, "0",
                                 30, engine::Color::White(), engine::TextAnchor::MiddleLeft);
    best->GetGameObject().AddComponent<engine::Shadow>()->SetEffectDistance({2.0f, -2.0f});
    AddOutline(best->GetGameObject());
    r.bestScoreSideObject = &side;
    r.bestScoreTextGame = best;

    // Progress towards the next skin: a ring around a ball silhouette.
    engine::Vec2 ringAt{-20.0f, -20.0f};
    engine::Vec2 ringSize{64.0f, 64.0f};
    // A dim full ring of the same size and place, which stays visible as the track where the ring
    // above it is not yet filled.
    AddImage(bar, "NextSkinBack", kTopRight, ringAt, ringSize, "ring",
             engine::Color(0.0f, 0.0f, 0.0f, 0.3f));
    engine::Image* ring =
        AddImage(bar, "NextSkin", kTopRight, ringAt, ringSize, "ring", engine::Color::White());
    ring->SetType(engine::ImageType::Filled);
    ring->SetFillMethod(engine::FillMethod::Radial360);
    // Filling starts at the top of the ring; the amount is 0 until SetNextSkinProgression sets it.
    ring->SetFillOrigin(static_cast<int>(engine::Origin360::Top));
    ring->SetFillAmount(0.0f);
    r.nextSkinImage = ring;
    // Centres the 32-wide ball in the 64-wide ring: the inset is (64 - 32) / 2 = 16 on both axes,
    // added to the ring's own offset, so -36.
    AddImage(bar, "NextSkinBall", kTopRight, {ringAt.x - 16.0f, ringAt.y - 16.0f}, {32.0f, 32.0f},
             "ball", engine::Color(1.0f, 1.0f, 1.0f, 0.55f));

    // Level bar: the current level, the fill, the next level.
    engine::GameObject& level =
        AddRect(bar, "LevelBar", kTop, {0.0f, -108.0f}, {300.0f, 40.0f})->GetGameObject();
    // The track is 4 larger than the fill in both directions, which leaves a rim of 2 around it.
    AddImage(level, "Back", kCenter, {}, {220.0f, 18.0f}, "rounded_rect",
             engine::Color(0.0f, 0.0f, 0.0f, 0.35f));
    engine::Image* fill = AddImage(level, "Fill", kCenter, {}, {216.0f, 14.0f}, "", kGold);
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    r.levelBasedImage = fill;
    for (bool next : {false, true}) {
        // The circles are 40 wide, so at 130 from the centre they reach from 110 to 150: they
        // touch the ends of the 220-wide track and end at the edges of the 300-wide bar.
        float x = next ? 130.0f : -130.0f;
        AddImage(level, next ? "NextBack" : "CurrentBack", kCenter, {x, 0.0f}, {40.0f, 40.0f},
                 "circle", next ? engine::Color(0.0f, 0.0f, 0.0f, 0.35f) : kInk);
        engine::Text* number = AddText(level, next ? "Next" : "Current", kCenter, {x, 0.0f},
                                       {40.0f, 40.0f}, next ? "2" : "1", 20);
        AddOutline(number->GetGameObject(), kInk, 1.5f);
        // The current level is the dark circle on the left, the next one the faint circle on the
        // right; SetLevelText writes both numbers.
        if (next) {
            r.levelBasedNextText = number;
        } else {
            r.levelBasedText = number;
        }
    }
    // Kept as a separate reference because StartGame shows or hides the bar according to the level
    // mode.
    r.levelBasedUIObject = &level;
}

void BuildFloatingTexts(engine::GameObject& canvas, UIManager& ui) {
    engine::GameObject& layer = AddStretch(canvas, "FloatingTexts")->GetGameObject();
    ui.references.bounceText = AddFloatingTemplate(layer, "BounceText", "BOUNCE!", 34);
    // FloatingTexts::Show replaces this text with the real chain; the other two templates are
    // shown with the words given here.
    ui.references.perfectText = AddFloatingTemplate(layer, "PerfectText", "x2\n完美!", 40);
    ui.references.unlockedText = AddFloatingTemplate(layer, "UnlockedText", "UNLOCKED!", 36);
}
