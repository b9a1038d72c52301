#pragma once

#include "meta/inventory_unlock.h"

/// Logs each unlock as "<id> unlocked !".
class ExampleUnlocker : public InventoryUnlock {
public:
    void SkinUnlocked(const SkinParameter::Skin& skin) override;
};
