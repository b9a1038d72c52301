/*
 * Builds two panels in which the player changes stored choices: the privacy settings and the
 * cohort menu. Each tap writes to the preferences at once and then redraws the labels, so closing
 * a panel neither saves nor cancels anything. The analytics switch also takes effect immediately
 * through ApplyAnalyticsConsent. The button closures outlive the functions that create them, so
 * they hold shared label lists and handles instead of references to locals.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "services/brimble.h"
#include "services/brimble_state.h"
#include "services/panel_builder.h"

namespace {

constexpr engine::Color kPanelColor(0.08f, 0.08f, 0.12f, 0.96f);

// Three states are shown: no key, a stored 1, and any other stored value, which reads as "off".
std::string SwitchLabel(const char* name, const char* key) {
    engine::Prefs& prefs = engine::Engine::Get().GetPrefs();
    const char* state = !prefs.HasKey(key) ? "not set" : prefs.GetInt(key) == 1 ? "on" : "off";
    return std::string(name) + ": " + state;
}

/// A button that flips a stored choice and shows it; "not set" until the player makes one.
/// The first tap chooses the opposite of `unsetMeans`, what the services do while unasked.
void AddSwitch(engine::Scene& scene, engine::GameObject& panel, const char* name, const char* key,
               bool unsetMeans, float y, std::function<void()> onChanged = nullptr) {
    // The closure needs the label that AddButton returns only after taking the closure, so both
    // share this slot, filled once the call returns. The closure keeps name and key as bare
    // pointers, so they must be literals or live as long as the panel.
    auto label = std::make_shared<engine::Handle<engine::Text>>();
    *label = panel_builder::AddButton(scene, panel, SwitchLabel(name, key), {0.0f, y},
                                      {800.0f, 140.0f}, [label, name, key, unsetMeans, onChanged] {
                                          engine::Prefs& p = engine::Engine::Get().GetPrefs();
                                          // For analytics, unset means on, so the first tap stores
                                          // 0 and shows "off"; for personalised adverts it means
                                          // off, so the first tap stores 1.
                                          bool on = p.HasKey(key) ? p.GetInt(key) == 1 : unsetMeans;
                                          // Must be stored first, since both the new label and
                                          // onChanged read the choice back from the preferences.
                                          p.SetInt(key, on ? 0 : 1);
                                          if (*label) (*label)->SetText(SwitchLabel(name, key));
                                          if (onChanged) onChanged();
                                      });
}

std::string CohortLabel(const std::string& cohort, const std::string& chosen) {
    std::string name = cohort.empty() ? "(none)" : cohort;
    return (cohort == chosen ? "> " : "") + name;
}

}  // namespace

void Brimble::ShowGDPRSettings(std::function<void()> onSettingsClosed) {
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* panel = panel_builder::CreatePanel(scene, "ConsentPanel", kPanelColor);
    panel_builder::AddLabel(scene, *panel, "Privacy", {0.0f, 500.0f}, {1000.0f, 160.0f}, 80);
    // Unasked, adverts are not personalised and events are recorded.
    AddSwitch(scene, *panel, "Personalised adverts", kConsentAdsKey, false, 200.0f);
    // Applied at each flip, without waiting for "Done".
    AddSwitch(scene, *panel, "Analytics", kConsentAnalyticsKey, true, 0.0f,
              [] { ApplyAnalyticsConsent(GetBrimbleState()); });
    engine::Handle<engine::GameObject> handle = panel;
    panel_builder::AddButton(scene, *panel, "Done", {0.0f, -300.0f}, {500.0f, 140.0f},
                             [handle, onSettingsClosed] {
                                 // The panel is told to go before the callback runs, and the
                                 // callback runs even if the panel has already gone.
                                 if (handle) engine::Engine::Get().GetScene().Destroy(handle.Get());
                                 if (onSettingsClosed) onSettingsClosed();
                             });
}

void Brimble::ShowCohortDebugMenu() {
    engine::Scene& scene = engine::Engine::Get().GetScene();
    engine::GameObject* panel = panel_builder::CreatePanel(scene, "CohortMenu", kPanelColor);
    panel_builder::AddLabel(scene, *panel, "Cohort (applies at the next start)", {0.0f, 800.0f},
                            {1000.0f, 120.0f}, 56);
    // A copy, because an empty entry for "no cohort" is put in front and the settings must keep
    // their own list.
    std::vector<std::string> cohorts = GetBrimbleState().settings.cohorts;
    cohorts.insert(cohorts.begin(), "");
    std::string chosen = engine::Engine::Get().GetPrefs().GetString(kStoredCohortKey);

    // Shared by all the buttons, so the first one also reaches labels added after it was built.
    // Labels and cohorts are filled in the same order, and an index means the same entry in both.
    auto labels = std::make_shared<std::vector<engine::Handle<engine::Text>>>();
    float y = 640.0f;
    for (const std::string& cohort : cohorts) {
        labels->push_back(panel_builder::AddButton(
            scene, *panel, CohortLabel(cohort, chosen), {0.0f, y}, {700.0f, 100.0f},
            [labels, cohorts, cohort] {
                engine::Engine::Get().GetPrefs().SetString(kStoredCohortKey, cohort);
                // Every label is rewritten, which moves the "> " mark from the old choice to the
                // new one.
                for (size_t i = 0; i < labels->size() && i < cohorts.size(); ++i) {
                    if ((*labels)[i]) (*labels)[i]->SetText(CohortLabel(cohorts[i], cohort));
                }
            }));
        // Rows are 100 high with a gap of 15. Five entries start at 640 and leave y at 65, which
        // puts "Close" at 25, so a longer list pushes it further down.
        y -= 115.0f;
    }
    engine::Handle<engine::GameObject> handle = panel;
    panel_builder::AddButton(scene, *panel, "Close", {0.0f, y - 40.0f}, {500.0f, 120.0f}, [handle] {
        if (handle) engine::Engine::Get().GetScene().Destroy(handle.Get());
    });
}
