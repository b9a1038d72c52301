/*
 * Builds and drives the skin list for the UI manager and passes unlock announcements on to their
 * panels. InitSkins sorts the skins, destroys the old entries and instantiates new ones into the
 * manager's list; SelectSkin stores the chosen id, which later rebuilds read to mark the same
 * entry. Open and Close swap the home and skin objects around a fade and a slide. The entries and
 * scene references belong to the UI manager; this class holds a reference to it and the selected
 * id.
 */
#include "screens/skins_screen.h"

#include <vector>

#include "data/feature_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ball_parameters.h"
#include "meta/achievement_manager.h"
#include "screens/skin_ui_item.h"
#include "screens/skin_unlock_description.h"
#include "screens/skin_unlock_notification.h"
#include "screens/skin_unlock_popup.h"
#include "screens/ui_manager.h"
#include "screens/ui_manager_support.h"
#include "ui/ui_tweens.h"
#include "util/list_utils.h"

namespace {

constexpr float kSkinFadeSeconds = 0.3f;
constexpr float kSkinFadeAlpha = 0.3f;
constexpr float kSkinPanelStartY = -450.0f;
constexpr float kSkinPanelOpenY = -75.0f;
// Opening moves the panel 375 units up, closing only 150 down; what finally hides it is the fade
// callback in Close, which switches the skin object off.
constexpr float kSkinPanelClosedY = -225.0f;

using ui_support::Features;
using ui_support::SetActive;

}  // namespace

void SkinsScreen::InitSkins(const std::vector<const BallParameters*>& prefabs) {
    std::vector<const BallParameters*> achievementSkins;
    if (Features().EnableAchievements) {
        if (AchievementManager* achievements = AchievementManager::instance.Get()) {
            for (const AchievementPrefab& prefab : achievements->references.achievementPrefabs) {
                if (prefab.IsBallRope() && prefab.unlockableSkin) {
                    achievementSkins.push_back(prefab.unlockableSkin);
                }
            }
        }
    }
    std::vector<const BallParameters*> list;
    // One pass per state over both sources keeps each source's own order. With catalogue skins A
    // (locked) and B (unlocked) and an unlocked achievement skin C, the list becomes B, C, A.
    for (bool unlocked : {true, false}) {
        for (const BallParameters* skin : prefabs) {
            // Skins that an achievement unlocks are left to achievementSkins, so being in the
            // catalogue as well does not list them a second time. With achievements off that list
            // is empty and they do not appear.
            if (!skin->IsUnlockableByAchievement() && skin->IsUnlocked() == unlocked) {
                list.push_back(skin);
            }
        }
        for (const BallParameters* skin : achievementSkins) {
            if (skin->IsUnlocked() == unlocked) list.push_back(skin);
        }
    }

    // The old entries go before the container is checked, so a scene without a container or prefab
    // ends up with no entries instead of outdated ones.
    ListUtils::ClearAndDestroy(ui_.skins);
    engine::GameObject* container = ui_.references.skinUIContainer.Get();
    if (!container || !ui_.references.skinUIPrefab) return;
    engine::Scene& scene = ui_.GetGameObject().GetScene();
    for (const BallParameters* skin : list) {
        engine::GameObject* entry =
            scene.Instantiate(ui_.references.skinUIPrefab, &container->GetTransform());
        auto* item = entry ? entry->GetComponent<SkinUIItem>() : nullptr;
        if (!item) continue;
        entry->SetActive(true);
        item->SetBallParameters(*skin);
        // The new entry knows nothing of earlier selections, so the mark is restored from the
        // stored id.
        item->SetSelectedState(item->id() == selectedSkinId_);
        ui_.skins.push_back(item);
    }
}

// Each living entry is told its state, so the old mark goes as the new one comes. An id that
// matches no entry clears the marks but is still remembered for the next InitSkins.
void SkinsScreen::SelectSkin(const std::string& id) {
    selectedSkinId_ = id;
    for (const engine::Handle<SkinUIItem>& item : ui_.skins) {
        if (item) item->SetSelectedState(item->id() == id);
    }
}

void SkinsScreen::CheckPendingUnlockedSkins() {
    if (SkinUnlockPopup* popup = ui_.references.skinUnlockPopup.Get()) popup->CheckPending();
}

// During a round the banner's Show also queues the skin for the pop-up, so calling
// ShowUnlockSkinPopUp for the same skin would queue it there twice.
void SkinsScreen::ShowUnlockSkinNotification(const BallParameters& p) {
    if (SkinUnlockNotification* banner = ui_.references.skinUnlockNotification.Get()) {
        banner->Show(p);
    }
}

void SkinsScreen::ShowUnlockSkinPopUp(const BallParameters& p) {
    if (SkinUnlockPopup* popup = ui_.references.skinUnlockPopup.Get()) popup->Show(p);
}

void SkinsScreen::ShowUnlockSkinDescription(const BallParameters& p) {
    if (SkinUnlockDescription* description = ui_.references.skinUnlockDescription.Get()) {
        description->Show(p);
    }
}

void SkinsScreen::Open() {
    SetActive(ui_.references.homeUIObject, false);
    SetActive(ui_.references.skinUIObject, true);
    engine::Handle<engine::Button> close = ui_.references.skinCloseButton;
    // Locked until the fade ends 0.3 s later, so that a tap cannot start Close while the opening
    // tweens still move the same image and panel.
    if (close) close->SetInteractable(false);
    engine::Image& fade = *ui_.references.skinFade;
    // Close leaves the panel at -225, so colour and position are set afresh before the tweens
    // start.
    fade.SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::RectTransform& panel = *ui_.references.skinRectTransform;
    panel.SetAnchoredPosition({0.0f, kSkinPanelStartY});
    ui_tweens::Fade(fade, kSkinFadeAlpha, kSkinFadeSeconds).OnComplete([close] {
        if (close) close->SetInteractable(true);
    });
    ui_tweens::AnchorPosY(panel, kSkinPanelOpenY, kSkinFadeSeconds).SetEase(engine::Ease::OutBack);
}

void SkinsScreen::Close() {
    if (engine::Button* close = ui_.references.skinCloseButton.Get()) close->SetInteractable(false);
    // This class is a plain member of the UI manager, not a component, so the manager's handle
    // tells whether it still exists.
    engine::Handle<UIManager> self = &ui_;
    // The objects swap only after the fade; the slide lasts the same 0.3 s and would be cut off if
    // the skin object went inactive sooner.
    ui_tweens::Fade(*ui_.references.skinFade, 0.0f, kSkinFadeSeconds).OnComplete([self] {
        if (!self) return;
        SetActive(self->references.homeUIObject, true);
        SetActive(self->references.skinUIObject, false);
    });
    ui_tweens::AnchorPosY(*ui_.references.skinRectTransform, kSkinPanelClosedY, kSkinFadeSeconds)
        .SetEase(engine::Ease::InBack);
}
