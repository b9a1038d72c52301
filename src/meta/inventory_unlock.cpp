/*
 * Supplies an empty default body, so a plain InventoryUnlock can be attached.
 */
#include "meta/inventory_unlock.h"

void InventoryUnlock::SkinUnlocked(const SkinParameter::Skin& /*skin*/) {}
