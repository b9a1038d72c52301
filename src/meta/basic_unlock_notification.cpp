/*
 * Shows the skin's icon, or does nothing when no renderer is assigned.
 */
#include "meta/basic_unlock_notification.h"

#include "engine/render/sprite_renderer.h"

void BasicUnlockNotification::Set(const SkinParameter::Skin& skin) {
    if (IconRenderer) IconRenderer->SetSprite(skin.icon);
}
