/*
 * Assembles the leaderboard's object tree, wires its components together and leaves both layers
 * with disabled canvases. A stretched root carries the audio, haptic and Leaderboard components.
 * Under it sit a layer with the column of rows and a second layer with the continue button. Rows
 * are not placed directly here: MakeRow goes to the layout as a callback, next to a copy of the
 * loaded layout values and pointers to the name and flag pools. Taps on the backdrop and on the
 * continue button both end in Leaderboard::Next.
 */
#include "leaderboard/leaderboard_screen.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "leaderboard/leaderboard.h"
#include "leaderboard/leaderboard_assets.h"
#include "leaderboard/leaderboard_audio.h"
#include "leaderboard/leaderboard_haptic.h"
#include "leaderboard/leaderboard_layout.h"
#include "leaderboard/leaderboard_player_slot.h"
#include "ui/ui_builder.h"

using namespace ui_build;

namespace {

// Shared by the row's parts and by the column, whose width is kRowSize.x, so a change here resizes
// them together. The x offsets and widths inside MakeRow are fixed numbers and must be adjusted by
// hand.
constexpr engine::Vec2 kRowSize{400.0f, 40.0f};
constexpr int kSortingOrder = 50;

// Row factory handed to the layout as slotPrefab. It fills the slot's fields with the parts it
// builds; the texts and sprites given here ("#1", "medal_gold", "flag_0") are starting content.
// The row starts at offset zero, so its place in the column is up to the caller.
LeaderboardPlayerSlot* MakeRow(engine::GameObject& parent) {
    engine::RectTransform* rect = AddRect(parent, "Row", kTop, {0.0f, 0.0f}, kRowSize);
    engine::GameObject& row = rect->GetGameObject();
    auto* slot = row.AddComponent<LeaderboardPlayerSlot>();

    // Centred and 8 units larger than the row both ways, so a 4-unit gold rim extends past each
    // edge of the 400 by 40 background.
    engine::Image* outline = AddImage(row, "Outline", kCenter, {0.0f, 0.0f},
                                      kRowSize + engine::Vec2{8.0f, 8.0f}, "rounded_rect", kGold);
    slot->_outline = &outline->GetGameObject();
    slot->_background = AddImage(row, "Background", kCenter, {0.0f, 0.0f}, kRowSize, "rounded_rect",
                                 engine::Color::White());
    slot->_rankBackground = AddImage(row, "RankBackground", kTopLeft, {0.0f, 0.0f},
                                     {76.0f, kRowSize.y}, "rounded_rect", engine::Color::White());
    slot->_rankTxt =
        AddText(row, "Rank", kTopLeft, {0.0f, 0.0f}, {76.0f, kRowSize.y}, "#1", 22, kInk);
    slot->_medal = AddImage(row, "Medal", kTopLeft, {20.0f, -2.0f}, {36.0f, 36.0f}, "medal_gold",
                            engine::Color::White());
    slot->_flagIcon = AddImage(row, "Flag", kTopLeft, {86.0f, -8.0f}, {36.0f, 24.0f}, "flag_0",
                               engine::Color::White());
    slot->_playerName = AddText(row, "Name", kTopLeft, {136.0f, 0.0f}, {170.0f, kRowSize.y}, "", 22,
                                kInk, engine::TextAnchor::MiddleLeft);

    // The editable name covers the same stretch of the row as the plain name text. Its 166-unit
    // text is centred in the 178-unit field, which leaves a margin of 6 units on the left and
    // right.
    engine::Image* fieldBack =
        AddImage(row, "NameField", kTopLeft, {132.0f, -4.0f}, {178.0f, 32.0f}, "rounded_rect",
                 engine::Color(1.0f, 1.0f, 1.0f, 0.55f));
    // The field needs its image to take pointer hits, so that a tap on the name is meant for the
    // field and not for the full-screen button behind the rows.
    fieldBack->SetRaycastTarget(true);
    engine::GameObject& fieldObject = fieldBack->GetGameObject();
    auto* field = fieldObject.AddComponent<engine::InputField>();
    field->SetCharacterLimit(16);
    field->SetTextComponent(AddText(fieldObject, "Text", kCenter, {0.0f, 0.0f}, {166.0f, 40.0f}, "",
                                    22, kInk, engine::TextAnchor::MiddleLeft));
    slot->_playerNameInputField = field;

    slot->_score = AddText(row, "Score", kTopRight, {-10.0f, 0.0f}, {84.0f, kRowSize.y}, "0", 22,
                           kInk, engine::TextAnchor::MiddleRight);
    engine::Image* glow =
        AddImage(row, "Validation", kCenter, {0.0f, 0.0f}, kRowSize + engine::Vec2{24.0f, 24.0f},
                 "soft_circle", kGold.WithAlpha(0.5f));
    // The glow starts inactive, and the slot keeps it in a list of validation effects, so further
    // effects can be appended without a new field.
    glow->GetGameObject().SetActive(false);
    slot->_fxValidation.emplace_back(&glow->GetGameObject());
    return slot;
}

// Adds a stretched child with its own canvas. Overriding the sorting makes `order` count instead
// of the order inherited from the parent canvas. Only the canvas is disabled, not the game object,
// so showing the layer means enabling the returned canvas.
engine::Canvas* AddLayer(engine::GameObject& parent, const char* name, int order) {
    engine::GameObject& layer = AddStretch(parent, name)->GetGameObject();
    auto* canvas = layer.AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    canvas->SetEnabled(false);
    return canvas;
}

}  // namespace

Leaderboard* BuildLeaderboard(engine::GameObject& canvas) {
    return BuildLeaderboard(canvas, LeaderboardAssets::Get().settings.config);
}

// The given config reaches the Leaderboard component alone; layout, rank data, animation timings
// and pools still come from LeaderboardAssets.
Leaderboard* BuildLeaderboard(engine::GameObject& canvas, const LeaderboardConfigData& config) {
    const LeaderboardAssets& assets = LeaderboardAssets::Get();
    engine::GameObject& root = AddStretch(canvas, "Leaderboard")->GetGameObject();
    root.AddComponent<LeaderboardAudio>();
    root.AddComponent<LeaderboardHaptic>();
    auto* leaderboard = root.AddComponent<Leaderboard>(config);

    engine::Canvas* screen = AddLayer(root, "Screen", kSortingOrder);
    engine::GameObject& screenObject = screen->GetGameObject();
    // Dense enough that the end screen below does not read through the rows. A tap anywhere is
    // the continue control too, so the player can skip the wait for its button.
    engine::Image* backdrop = AddBackdrop(screenObject, "Backdrop", kPanel);
    AddTextThick(screenObject, "Title", kTop, {0.0f, -30.0f}, {400.0f, 50.0f}, "LEADERBOARD", 36);

    // The column shows the rows of the window; the container inside it scrolls.
    engine::GameObject& column =
        AddRect(screenObject, "Column", kTop, {0.0f, -80.0f}, {kRowSize.x, 500.0f})
            ->GetGameObject();
    // Zero height is enough because the column fixes the visible 500 units. With the struct
    // defaults, 9 rows of 40 and 8 gaps of 10 take 440 units and fit.
    engine::RectTransform* container =
        AddRect(column, "Rows", kTop, {0.0f, 0.0f}, {kRowSize.x, 0.0f});

    // Works on a copy, so the shared settings keep their empty row factory and null pools. The
    // pool pointers refer into LeaderboardAssets, which must therefore outlive the layout.
    LeaderboardData data = assets.settings.layout;
    data.slotPrefab = MakeRow;
    data.pseudoPool = &assets.pseudonyms;
    data.flagPool = &assets.flags;
    auto* layout = column.AddComponent<LeaderboardLayout>(std::move(data), assets.rank,
                                                          assets.settings.animation, *container);
    leaderboard->_canvas = screen;
    leaderboard->_layout = layout;
    // The backdrop fills the screen, so a press transition on it would show behind the whole
    // column; it is switched off.
    MakeButton(backdrop->GetGameObject(), Bind(*leaderboard, &Leaderboard::Next))
        ->SetTransition(engine::Transition::None);

    // A separate canvas lets the button appear later than the rows. Its order of 51 against 50
    // puts it above the backdrop.
    engine::Canvas* interaction = AddLayer(root, "Continue", kSortingOrder + 1);
    engine::GameObject& interactionObject = interaction->GetGameObject();
    AddTextButton(interactionObject, "Next", kBottom, {0.0f, 160.0f}, {220.0f, 44.0f}, "CONTINUE",
                  26, Bind(*leaderboard, &Leaderboard::Next));
    leaderboard->_interactionCanvas = interaction;
    return leaderboard;
}
