/*
 * Builds the home screen's objects and runs them afterwards. BuildHomeScreen must come first, as
 * it stores the created objects in the UI manager's references, and the HomeScreen methods reach
 * them only through there. Button presses go to the UI manager's callbacks. The sound and
 * vibration switches change the player record, save it and then rewrite their caption from the
 * record, so the caption shows what is stored.
 */
#include "screens/home_screen.h"

#include "data/player_data.h"
#include "engine/core/engine.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "screens/ui_manager.h"
#include "screens/ui_manager_support.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"
#include "ui/ui_tweens.h"

using namespace ui_build;

namespace {

constexpr float kCornerButton = 64.0f;
constexpr engine::Vec2 kSettingsButtonAt{-20.0f, -20.0f};
constexpr engine::Vec2 kPanelButton{200.0f, 48.0f};

// Three bars: the settings menu.
void AddMenuBars(engine::GameObject& button) {
    // Bars at -9, 0 and 9, each 5 high, which leaves gaps of 4.
    for (int i = -1; i <= 1; ++i) {
        AddImage(button, "Bar", kCenter, {0.0f, 9.0f * static_cast<float>(i)}, {28.0f, 5.0f},
                 "rounded_rect", kInk);
    }
}

void BuildSettings(engine::GameObject& home, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::Button* open =
        AddIconButton(home, "SettingsButton", kTopRight, kSettingsButtonAt, kCornerButton, "",
                      engine::Color(1.0f, 1.0f, 1.0f, 0.9f), kInk,
                      Bind(ui, &UIManager::CALLBACK_BUTTON_ToggleSettings));
    // The button is created without an icon of its own; the bars are added as its children.
    AddMenuBars(open->GetGameObject());
    r.settingsButtonObject = &open->GetGameObject();

    bool development = engine::Engine::Get().IsDevelopmentBuild();
    int rows = development ? 4 : 3;
    // One row is a 48-high button and a gap of 10, so 58.
    float step = kPanelButton.y + 10.0f;
    // Three rows give a height of 3 * 58 + 14 = 188, four give 246. The 14 is a margin of 12 above
    // and below, less the gap that the last row does not need.
    engine::Vec2 size{kPanelButton.x + 24.0f, step * static_cast<float>(rows) + 14.0f};
    engine::Image* panel =
        AddImage(home, "Settings", kTopRight, {-16.0f, -96.0f}, size, "rounded_rect", kPanel);
    // Taps that land between the buttons stop at the panel instead of reaching what lies behind
    // it.
    panel->SetRaycastTarget(true);
    engine::GameObject& settings = panel->GetGameObject();
    r.settingsObject = &settings;

    auto row = [&](int index) {
        return engine::Vec2{0.0f, -12.0f - step * static_cast<float>(index)};
    };
    // Reused for both switches: AddTextButton writes the new caption's pointer here, so it has to
    // be stored in the references before the next call replaces it.
    engine::Text* label = nullptr;
    AddTextButton(settings, "Sound", kTop, row(0), kPanelButton, "SOUNDS", 20,
                  Bind(ui, &UIManager::CALLBACK_BUTTON_ToggleSound), &label);
    r.soundStateText = label;
    AddTextButton(settings, "Vibration", kTop, row(1), kPanelButton, "震动", 20,
                  Bind(ui, &UIManager::CALLBACK_BUTTON_ToggleVibration), &label);
    r.vibrationStateText = label;
    AddTextButton(settings, "Privacy", kTop, row(2), kPanelButton, "PRIVACY", 20,
                  Bind(ui, &UIManager::CALLBACK_BUTTON_OpenGDPR));
    // Must agree with the row count above, or the panel would be too short or leave an empty row.
    if (development) {
        AddTextButton(settings, "Cohorts", kTop, row(3), kPanelButton, "A/B TEST", 20,
                      Bind(ui, &UIManager::TEST_CALLBACK_BUTTON_ChangeABTest));
    }
    // The panel starts closed; HomeScreen::ToggleSettings opens it.
    settings.SetActive(false);
}

}  // namespace

void BuildHomeScreen(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::GameObject& home = AddStretch(canvas, "HomeUI")->GetGameObject();
    r.homeUIObject = &home;

    // The caption is a placeholder until HeadsUpDisplay::SetLevelText writes the real level.
    engine::Text* level =
        AddText(home, "Level", kCenter, {0.0f, 150.0f}, {300.0f, 44.0f}, "关卡 1", 32);
    level->GetGameObject().AddComponent<engine::Shadow>()->SetEffectDistance({2.0f, -2.0f});
    AddOutline(level->GetGameObject());
    r.homeLevelText = level;

    engine::Text* prompt =
        AddText(home, "TapToPlay", kCenter, {0.0f, -110.0f}, {360.0f, 50.0f}, "TAP TO PLAY", 30);
    prompt->GetGameObject().AddComponent<engine::Shadow>()->SetEffectDistance({2.0f, -2.0f});
    AddOutline(prompt->GetGameObject());
    r.tapToPlayText = prompt;

    engine::Button* skins =
        AddIconButton(home, "SkinsButton", kTopLeft, {20.0f, -20.0f}, kCornerButton, "ball",
                      engine::Color(1.0f, 1.0f, 1.0f, 0.9f), kGold,
                      Bind(ui, &UIManager::CALLBACK_BUTTON_OpenSkins));
    engine::Text* caption = AddText(skins->GetGameObject(), "Caption", kBottom, {0.0f, -22.0f},
                                    {90.0f, 22.0f}, "SKINS", 16);
    AddOutline(caption->GetGameObject(), kInk, 1.5f);

    BuildSettings(home, ui);
}

namespace {

constexpr float kHomeFadeSeconds = 0.3f;

using ui_support::Features;
using ui_support::SetActive;

}  // namespace

void HomeScreen::Show() {
    SetActive(ui_.references.homeUIObject, true);
}

// Runs in two steps. The score variant is chosen and the settings are hidden at once, while the
// swap from home to play screen waits until the prompt has faded out. The choice is therefore
// already made when the play screen appears.
void HomeScreen::StartGame() {
    engine::CanvasGroup* group = ui_.references.canvasGroup.Get();
    // Locks the buttons under the group so that a tap during the fade cannot open the skins or
    // settings; the fade's completion unlocks them.
    if (group) group->SetInteractable(false);
    // The callback runs 0.3 seconds later, so it holds a handle and checks it instead of relying
    // on this object still being there.
    engine::Handle<UIManager> self = &ui_;
    if (engine::Text* prompt = ui_.references.tapToPlayText.Get()) {
        ui_tweens::Fade(*prompt, 0.0f, kHomeFadeSeconds).OnComplete([self] {
            if (!self) return;
            UIManager::EditorReferences& r = self->references;
            if (engine::CanvasGroup* g = r.canvasGroup.Get()) g->SetInteractable(true);
            SetActive(r.homeUIObject, false);
            SetActive(r.gameUIObject, true);
            // The level bar is part of the play screen but shows only when level mode is on.
            SetActive(r.levelBasedUIObject, Features().EnableLevelMode);
        });
    }
    bool alternate = Features().EnableAlternateUI;
    // Exactly one of the two scores is switched on: the thick label in the top bar, or the large
    // world score of the alternate UI.
    SetActive(ui_.references.scoreText, !alternate);
    SetActive(ui_.references.scoreBigText, alternate);
    if (!alternate) {
        SetActive(ui_.references.bestScoreCenterObject, false);
        SetActive(ui_.references.bestScoreSideObject, true);
    }
    SetActive(ui_.references.settingsButtonObject, false);
    SetActive(ui_.references.settingsObject, false);
}

void HomeScreen::ToggleSettings() {
    if (engine::GameObject* settings = ui_.references.settingsObject.Get()) {
        settings->SetActive(!settings->IsActiveSelf());
    }
    // The captions are built without a state, so they are rewritten from the player record
    // whenever the panel is toggled.
    RefreshVibrationText();
    RefreshSoundText();
}

void HomeScreen::ToggleSound() {
    PlayerData& data = PlayerData::Instance();
    // The flag is flipped before SaveData so that the new value is the one saved.
    data.Storage().IsSoundEnabled = !data.Storage().IsSoundEnabled;
    data.SaveData();
    RefreshSoundText();
}

void HomeScreen::ToggleVibration() {
    PlayerData& data = PlayerData::Instance();
    data.Storage().IsVibrationEnabled = !data.Storage().IsVibrationEnabled;
    data.SaveData();
    RefreshVibrationText();
}

void HomeScreen::RefreshSoundText() {
    if (engine::Text* text = ui_.references.soundStateText.Get()) {
        text->SetText(PlayerData::Instance().Storage().IsSoundEnabled ? "SOUNDS ON" : "SOUNDS OFF");
    }
}

void HomeScreen::RefreshVibrationText() {
    if (engine::Text* text = ui_.references.vibrationStateText.Get()) {
        text->SetText(PlayerData::Instance().Storage().IsVibrationEnabled ? "震动 开" : "震动 关");
    }
}
