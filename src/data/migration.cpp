/*
 * Replaces an old preference at Awake; deleting the old key keeps later launches from resetting
 * the count.
 */
#include "data/migration.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

void Migration::Awake() {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    if (!prefs.HasKey("first_launch")) return;
    prefs.SetInt("Brimble_AppLaunchCount", 2);
    prefs.DeleteKey("first_launch");
}
