#pragma once

#include <string>

#include "engine/log/log.h"

namespace analytics {

/// One captured engine log issue.
struct LogMessage {
    std::string Time;       ///< local time of capture, "HH:mm"
    std::string Condition;  ///< the message
    std::string Trace;      ///< the stack trace, when the engine gave one
    engine::LogType LogType;
};

}  // namespace analytics
