/*
 * Shows one skin in the list and passes taps on. SetBallParameters must run first: until then the
 * id is empty and both button callbacks do nothing. An unlocked skin is selected through the game
 * manager, while a locked one that an achievement can unlock opens its description.
 */
#include "screens/skin_ui_item.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/ball_parameters.h"
#include "game/game_manager.h"
#include "screens/ui_manager.h"

std::string SkinUIItem::id() const {
    return _parameters ? _parameters->id : std::string();
}

void SkinUIItem::SetBallParameters(const BallParameters& b) {
    // Keeps a pointer, not a copy, so the parameters must outlive this item.
    _parameters = &b;
    // The tint and badge reflect this moment; after an unlock, this method must run again to
    // update them.
    bool unlocked = b.IsUnlocked();
    if (engine::Image* image = references.skinImage.Get()) {
        image->SetSprite(b.uiImage);
        image->SetColor(unlocked ? references.unlockedColor : references.lockedColor);
    }
    isUnlockableByAchievements = b.IsUnlockableByAchievement();
    if (engine::GameObject* badge = references.achievement.Get()) {
        badge->SetActive(isUnlockableByAchievements && !unlocked);
    }
}

void SkinUIItem::SetSelectedState(bool state) {
    if (engine::GameObject* check = references.coche.Get()) check->SetActive(state);
    if (engine::Image* background = references.backgroundImage.Get()) {
        background->SetColor(state ? references.backgroundSelectedColor
                                   : references.backgroundUnselectedColor);
    }
}

void SkinUIItem::CALLBACK_BUTTON_SelectSkin() {
    if (!_parameters) return;
    // Asked afresh on each tap, so a skin unlocked since the entry was filled can be selected. A
    // locked skin without an achievement ignores the tap.
    if (_parameters->IsUnlocked()) {
        if (GameManager* game = GameManager::instance.Get()) game->SelectSkin(_parameters->id);
    } else if (isUnlockableByAchievements) {
        if (UIManager* ui = UIManager::instance.Get()) ui->ShowUnlockSkinDescription(*_parameters);
    }
}

void SkinUIItem::CALLBACK_BUTTON_ShowDescription() {
    if (!_parameters) return;
    if (UIManager* ui = UIManager::instance.Get()) ui->ShowUnlockSkinDescription(*_parameters);
}
