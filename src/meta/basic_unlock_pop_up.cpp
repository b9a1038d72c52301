/*
 * Puts the skin's icon on the pop-up if a renderer is assigned.
 */
#include "meta/basic_unlock_pop_up.h"

#include "engine/render/sprite_renderer.h"

void BasicUnlockPopUp::Set(const SkinParameter::Skin& skin) {
    if (IconRenderer) IconRenderer->SetSprite(skin.icon);
}
