#pragma once

#include <optional>
#include <string_view>

namespace analytics {

/// The built-in event names. The name is what travels; the numeric value never does.
enum class KelEventName {
    app_install,
    app_open,
    rs_config_status,
    ab_test_assignment,
    fs_shown,
    fs_trigger,
    fs_watched,
    fs_click,
    rv_shown,
    rv_watched,
    rv_click,
    rv_trigger,
    banner_shown,
    banner_click,
    ad_revenue,
    game_start,
    game_finish,
    cp_impression,
    cp_click,
    cp_response_status,
    performance_metrics,
    item_transaction,
    funnel,
    attribution_changed,
    loading_time,
};

/// The event name as it is written ("game_start").
std::string_view ToString(KelEventName name);
/// The built-in name spelled exactly (case-sensitive) as text, if there is one.
std::optional<KelEventName> ParseKelEventName(std::string_view text);

}  // namespace analytics
