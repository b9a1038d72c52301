/*
 * Translates between built-in event names and their enum values through one table indexed by the
 * enumerator's number, so table and enum must keep the same order.
 */
#include "analytics/kel_event_name.h"

#include <array>

namespace analytics {
namespace {

constexpr std::array<std::string_view, 25> kNames = {
    "app_install",
    "app_open",
    "rs_config_status",
    "ab_test_assignment",
    "fs_shown",
    "fs_trigger",
    "fs_watched",
    "fs_click",
    "rv_shown",
    "rv_watched",
    "rv_click",
    "rv_trigger",
    "banner_shown",
    "banner_click",
    "ad_revenue",
    "game_start",
    "game_finish",
    "cp_impression",
    "cp_click",
    "cp_response_status",
    "performance_metrics",
    "item_transaction",
    "funnel",
    "attribution_changed",
    "loading_time",
};
// Compares counts only, and relies on loading_time staying the last enumerator; swapped names
// would still compile.
static_assert(kNames.size() == static_cast<size_t>(KelEventName::loading_time) + 1);

}  // namespace

// Requires a declared enumerator: the index is not range-checked.
std::string_view ToString(KelEventName name) {
    return kNames[static_cast<size_t>(name)];
}

std::optional<KelEventName> ParseKelEventName(std::string_view text) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == text) return static_cast<KelEventName>(i);
    }
    return std::nullopt;
}

}  // namespace analytics
