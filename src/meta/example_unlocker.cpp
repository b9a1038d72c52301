/*
 * Writes the unlocked skin's id to the debug log.
 */
#include "meta/example_unlocker.h"

#include "engine/log/log.h"

void ExampleUnlocker::SkinUnlocked(const SkinParameter::Skin& skin) {
    engine::log::Debug(skin.id + " unlocked !");
}
