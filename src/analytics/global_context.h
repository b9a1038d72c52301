#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analytics/ordered_dictionary.h"

namespace engine {
class Prefs;
}

namespace analytics {

/// The parameters added to the context of every event; those added as cached are kept in the
/// preference store and come back at the next start. Used on the main thread.
class GlobalContext {
public:
    static constexpr std::string_view K_PREFS_CACHED_PARAMETERS = "GlobalContext_CachedParameters";
    static constexpr std::string_view K_PREFS_CACHED_PARAMETERS_KEY =
        "GlobalContext_CachedParameters_Key_{0}";

    /// Starts with the persisted parameters of the store.
    explicit GlobalContext(engine::Prefs& prefs);

    /// Stores value under key (replacing an existing one). When cached, also appends key to the
    /// persisted list (even when listed already), stores the value and saves the store.
    void Add(std::string key, std::string value, bool cached);
    const OrderedDictionary<std::string>& GetParameters() const { return _parameters; }
    /// Deletes every persisted value and the list; the live parameters stay.
    void DeleteAllCachedValues();

private:
    std::vector<std::string> ReadKeyList() const;
    static std::string ValueKey(std::string_view key);

    engine::Prefs& prefs_;
    OrderedDictionary<std::string> _parameters;
};

}  // namespace analytics
