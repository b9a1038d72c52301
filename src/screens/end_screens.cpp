/*
 * Builds the extra-life, game-over and level-success screens and the leaderboard section in code,
 * and stores the widgets that change later in ui.references. EndRoundScreens works through those
 * references, so a builder has to run before its screen can be shown or coloured. The three
 * screens are left inactive, and button presses go to UIManager callbacks through Bind. The texts
 * and colours set here are starting values, many of them replaced when a round ends.
 */
#include "screens/end_screens.h"

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"
#include "engine/ui/text.h"
#include "leaderboard/leaderboard.h"
#include "leaderboard/leaderboard_screen.h"
#include "screens/ui_manager.h"
#include "ui/column_layout.h"
#include "ui/routine_host.h"
#include "ui/text_thick.h"
#include "ui/ui_builder.h"

using namespace ui_build;

namespace {

constexpr engine::Vec2 kMainButton{230.0f, 84.0f};
constexpr engine::Vec2 kSmallButton{170.0f, 54.0f};
constexpr float kRingSize = 210.0f;

// The y offset matters on the level-success screen; in the game-over column the layout places the
// button, so 0 is passed.
engine::Button* AddHomeButton(engine::GameObject& screen, UIManager& ui, float y) {
    return AddTextButton(screen, "Home", kCenter, {0.0f, y}, kSmallButton, "HOME", 22,
                         Bind(ui, &UIManager::CALLBACK_BUTTON_Home));
}

// Returns the root of the raised button, so that switching it off hides the face, shadow and label
// together.
engine::GameObject& AddReviveButton(engine::GameObject& screen, const char* name,
                                    engine::Vec2 position, std::function<void()> onClick) {
    RaisedButton revive =
        AddRaisedButton(screen, name, kCenter, position, kMainButton, kGreen, kGreenShadow,
                        "REVIVE", 28, kIconOnFace, "icon_play", std::move(onClick));
    return *revive.root;
}

// The leaderboard screen over both end screens, with the round's points and the bonus button.
void BuildLeaderboardSection(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    Leaderboard* leaderboard = BuildLeaderboard(canvas);
    r.leaderboard = leaderboard;
    // The widgets below are added to the leaderboard's own canvas object, so they appear and
    // vanish with it. BuildLeaderboard must have set _canvas by now, as it is dereferenced
    // directly.
    engine::GameObject& screen = leaderboard->_canvas.Get()->GetGameObject();

    engine::Image* background = AddImage(screen, "PointsBackground", kBottomLeft, {30.0f, 90.0f},
                                         {160.0f, 64.0f}, "rounded_rect", kPanelLight);
    r.leaderboardBackground = background;
    // Made a child of the background so that SetFaceColor recolours it along with its panel.
    r.leaderboardScoreText = AddText(background->GetGameObject(), "Points", kCenter, {0.0f, 0.0f},
                                     {160.0f, 64.0f}, "+0 pts", 28);

    RaisedButton bonus =
        AddRaisedButton(screen, "LeaderboardRV", kBottomRight, {-30.0f, 84.0f}, {220.0f, 70.0f},
                        kGold, kGoldShadow, "SCORE x5\n(+0 pts)", 22, kIconOnFace, "icon_play",
                        Bind(ui, &UIManager::CALLBACK_BUTTON_PlayLeaderboardRV));
    // Three parts are kept for three uses: the root is shown or hidden with advert availability,
    // the face takes the skin's colour, and the label receives the bonus amount.
    r.rvLeaderboardButton = bonus.root;
    r.leaderboardImage = bonus.face;
    // Only the offset is set here; the shadow's colour comes from the skin through
    // leaderboardImageShadow.
    auto* shadow = bonus.face->GetGameObject().AddComponent<engine::Shadow>();
    shadow->SetEffectDistance({2.0f, -2.0f});
    r.leaderboardImageShadow = shadow;
    r.rvLeaderboardText = bonus.label;
}

}  // namespace

void BuildExtraLife(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::Image* backdrop = AddBackdrop(canvas, "ExtraLife", kDim);
    engine::GameObject& panel = backdrop->GetGameObject();
    // Added up front so that ExtraLifeHost finds a host on the panel instead of adding one.
    panel.AddComponent<RoutineHost>();
    r.extraLifeObject = &panel;

    AddTextThick(panel, "Caption", kCenter, {0.0f, 230.0f}, {400.0f, 70.0f}, "CONTINUE?", 48);

    // The back ring, the timer ring and the ball share this centre, which keeps them concentric.
    engine::Vec2 ringAt{0.0f, 60.0f};
    engine::Vec2 ringSize{kRingSize, kRingSize};
    r.extraLifeTimerBackgroundImage =
        AddImage(panel, "RingBack", kCenter, ringAt, ringSize, "ring", engine::Color::White());
    // The spent time darkens the ring clockwise from the top.
    engine::Image* timer = AddImage(panel, "Ring", kCenter, ringAt, ringSize, "ring",
                                    engine::Color(0.0f, 0.0f, 0.0f, 0.6f));
    // The fill amount takes effect on a Filled image. At 0 the back ring is fully visible, and at
    // 0.25 the first quarter from the top is dark.
    timer->SetType(engine::ImageType::Filled);
    timer->SetFillMethod(engine::FillMethod::Radial360);
    timer->SetFillOrigin(static_cast<int>(engine::Origin360::Top));
    timer->SetFillAmount(0.0f);
    r.extraLifeTimerImage = timer;
    engine::Image* ball =
        AddImage(panel, "Ball", kCenter, ringAt, {120.0f, 120.0f}, "ball", engine::Color::White());
    // The countdown swaps in the skin's own picture, which may not be square like this 120 by 120
    // box.
    ball->SetPreserveAspect(true);
    r.extraLifeBallImage = ball;

    AddReviveButton(panel, "Revive", {0.0f, -120.0f},
                    Bind(ui, &UIManager::CALLBACK_BUTTON_PlayExtraLifeRV));
    engine::Button* decline =
        AddTextButton(panel, "Decline", kCenter, {0.0f, -215.0f}, kSmallButton, "NO THANKS", 20,
                      Bind(ui, &UIManager::CALLBACK_BUTTON_DeclineExtraLife));
    // Kept as a game object because the offer hides and reveals the whole button.
    r.extraLifeDeclineObject = &decline->GetGameObject();
    panel.SetActive(false);
}

void BuildGameOver(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::GameObject& screen = AddBackdrop(canvas, "GameOverUI", kDim)->GetGameObject();
    r.gameOverUIObject = &screen;

    engine::Text* caption = AddText(screen, "Caption", kCenter, {0.0f, 250.0f}, {300.0f, 34.0f},
                                    "SCORE", 24, engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
    AddOutline(caption->GetGameObject());
    r.gameOverScoreText =
        AddTextThick(screen, "Score", kCenter, {0.0f, 180.0f}, {400.0f, 110.0f}, "0", 96);
    engine::Text* best =
        AddText(screen, "Best", kCenter, {0.0f, 100.0f}, {360.0f, 44.0f}, "记录 0", 30, kGold);
    best->GetGameObject().AddComponent<engine::Shadow>()->SetEffectDistance({2.0f, -2.0f});
    AddOutline(best->GetGameObject());
    r.bestScoreText = best;

    // Revive, retry and home in one column: when the revive is not offered, the others close up
    // under the best score instead of leaving its slot empty.
    engine::RectTransform* column =
        AddRect(screen, "Buttons", kCenter, {0.0f, 52.0f}, {kMainButton.x, 300.0f});
    // With the pivot on the top edge, the column hangs down from y = 52 and its top stays there
    // however many buttons show. Three buttons need 84 + 26 + 84 + 26 + 54 = 274 of its 300 units;
    // without the revive, 164 are enough.
    column->SetPivot({0.5f, 1.0f});
    engine::GameObject& buttons = column->GetGameObject();
    buttons.AddComponent<ColumnLayout>()->spacing = 26.0f;

    engine::GameObject& revive =
        AddReviveButton(buttons, "AltExtraLife", {0.0f, 0.0f},
                        Bind(ui, &UIManager::CALLBACK_BUTTON_PlayExtraLifeRVGameOver));
    // Starts hidden, so the column opens with retry and home alone until something activates the
    // revive.
    revive.SetActive(false);
    r.altExtraLifeButton = &revive;

    RaisedButton retry = AddRaisedButton(buttons, "Retry", kCenter, {0.0f, 0.0f}, kMainButton,
                                         kGold, kGoldShadow, "RETRY", 30, kIconOnFace, "icon_play",
                                         Bind(ui, &UIManager::CALLBACK_BUTTON_RestartGame));
    // GameOver paints the face and the shadow separately, from two different skin colours.
    r.retryImage = retry.face;
    r.retryShadowImage = retry.shadow;
    AddHomeButton(buttons, ui, 0.0f);
    screen.SetActive(false);
}

void BuildLevelSuccess(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::GameObject& screen = AddBackdrop(canvas, "LevelSuccessUI", kDim)->GetGameObject();
    r.levelSuccessUIObject = &screen;

    engine::Text* caption =
        AddText(screen, "Caption", kCenter, {0.0f, 150.0f}, {400.0f, 150.0f}, "关卡 1 \n完成!", 56);
    caption->GetGameObject().AddComponent<engine::Shadow>()->SetEffectDistance({3.0f, -3.0f});
    AddOutline(caption->GetGameObject(), kInk, 2.5f);
    // LevelSuccess rewrites this caption with the finished level, so the 1 is a placeholder.
    r.levelGameOverText = caption;

    // Next is bound to the same restart callback as Retry on the game-over screen.
    RaisedButton next = AddRaisedButton(screen, "Next", kCenter, {0.0f, -60.0f}, kMainButton, kGold,
                                        kGoldShadow, "NEXT", 30, kIconOnFace, "icon_play",
                                        Bind(ui, &UIManager::CALLBACK_BUTTON_RestartGame));
    r.nextImage = next.face;
    r.nextShadowImage = next.shadow;
    AddHomeButton(screen, ui, -160.0f);
    screen.SetActive(false);
    // The leaderboard section serves both end screens but is built here, so this function should
    // run once per canvas, and game over relies on it for its leaderboard.
    BuildLeaderboardSection(canvas, ui);
}
