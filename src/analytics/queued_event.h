#pragma once

#include <optional>
#include <string>

namespace analytics {

/// An event tracked before initialisation, with its arguments already turned into JSON.
struct QueuedEvent {
    std::optional<std::string> EventName;
    std::optional<std::string> EventDataJson;
    std::optional<std::string> EventType;
    std::optional<std::string> EventCustomVariablesJson;
    std::optional<std::string> EventContextVariablesJson;
    std::optional<std::string> EventId;
};

}  // namespace analytics
