/*
 * Builds the skin screen and supplies the function that makes one entry of its list.
 * BuildSkinScreen leaves the list empty and stores the container and SkinUIItemTemplate in the UI
 * manager's references, so entries can be made later. An entry gets its objects and colours here,
 * while SkinUIItem decides from the skin's state which of them show. Both the screen and a new
 * entry start inactive.
 */
#include "screens/skin_screen.h"

#include "engine/render/sprite_library.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/skin_ui_item.h"
#include "screens/ui_manager.h"
#include "ui/grid_layout.h"
#include "ui/ui_builder.h"

using namespace ui_build;

namespace {

constexpr engine::Vec2 kPanelSize{430.0f, 720.0f};
// Five columns of six rows fit the list above the advert banner: the whole catalogue shows
// without scrolling.
constexpr engine::Vec2 kCell{66.0f, 66.0f};
constexpr int kColumns = 5;
// A faint ghost of the picture: recognisable, plainly not yet available.
constexpr engine::Color kLockedTint{0.6f, 0.62f, 0.75f, 0.35f};

}  // namespace

void BuildSkinScreen(engine::GameObject& canvas, UIManager& ui) {
    UIManager::EditorReferences& r = ui.references;
    engine::GameObject& screen = AddStretch(canvas, "SkinUI")->GetGameObject();
    r.skinUIObject = &screen;
    // Starts fully transparent; the reference lets the dimming be changed later.
    r.skinFade = AddBackdrop(screen, "Fade", engine::Color::Clear());

    engine::Image* back =
        AddImage(screen, "Panel", kBottom, {0.0f, -75.0f}, kPanelSize, "rounded_rect", kPanel);
    // Taps on the panel stop there and do not reach the backdrop behind it.
    back->SetRaycastTarget(true);
    engine::GameObject& panel = back->GetGameObject();
    r.skinRectTransform = back->GetRectTransform();

    AddText(panel, "Title", kTop, {0.0f, -22.0f}, {300.0f, 50.0f}, "SKINS", 34);
    r.skinCloseButton =
        AddIconButton(panel, "Close", kTopRight, {-16.0f, -16.0f}, 56.0f, "icon_close", kPanelLight,
                      engine::Color::White(), Bind(ui, &UIManager::CALLBACK_BUTTON_CloseSkins));

    engine::RectTransform* list = AddRect(panel, "List", kTop, {0.0f, -96.0f}, {410.0f, 520.0f});
    // Five columns take 5 * 66 + 4 * 8 = 362 of the list's 410 width, and six rows take 6 * 66 + 5
    // * 8 = 436 of its 520 height. Larger cells or spacing must stay within both.
    auto* grid = list->GetGameObject().AddComponent<GridLayout>();
    grid->cellSize = kCell;
    grid->spacing = {8.0f, 8.0f};
    grid->columns = kColumns;
    r.skinUIContainer = &list->GetGameObject();
    // This is the function itself, not an object to copy: each call builds a fresh entry under the
    // given parent.
    r.skinUIPrefab = SkinUIItemTemplate;
    screen.SetActive(false);
}

engine::GameObject* SkinUIItemTemplate(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* root = scene.CreateObject("SkinUIItem", parent);
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(kCell);
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(engine::SpriteLibrary::Default().Get("rounded_rect"));
    background->SetType(engine::ImageType::Sliced);
    // The item has to exist before the buttons are made, since their callbacks are bound to it.
    auto* item = root->AddComponent<SkinUIItem>();
    MakeButton(*root, Bind(*item, &SkinUIItem::CALLBACK_BUTTON_SelectSkin));

    engine::Image* picture =
        AddImage(*root, "Skin", kCenter, {}, {48.0f, 48.0f}, "ball", engine::Color::White());
    // A picture that is not square is fitted into the 48 by 48 box without being stretched.
    picture->SetPreserveAspect(true);

    engine::Image* check =
        AddImage(*root, "Coche", kTopRight, {4.0f, 4.0f}, {24.0f, 24.0f}, "circle", kGreen);
    AddImage(check->GetGameObject(), "Mark", kCenter, {}, {16.0f, 16.0f}, "icon_check",
             engine::Color::White());

    // A button of its own inside the entry's button, so a tap on the badge opens the description
    // while the rest of the entry selects the skin.
    engine::Button* badge = AddIconButton(
        *root, "Achievement", kBottomRight, {4.0f, -4.0f}, 26.0f, "medal_gold", kInk,
        engine::Color::White(), Bind(*item, &SkinUIItem::CALLBACK_BUTTON_ShowDescription));

    SkinUIItem::EditorReferences& r = item->references;
    r.backgroundImage = background;
    r.skinImage = picture;
    r.coche = &check->GetGameObject();
    r.achievement = &badge->GetGameObject();
    r.backgroundSelectedColor = kGold;
    r.backgroundUnselectedColor = kPanelLight;
    r.lockedColor = kLockedTint;
    r.unlockedColor = engine::Color::White();
    // The entry is returned inactive, so the caller has to activate it to make it visible.
    root->SetActive(false);
    return root;
}
