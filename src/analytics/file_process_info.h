#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace analytics {

enum class FileProcessStatus { Waiting = 0, InProcess = 1 };

/// The sender's bookkeeping for one event file, in memory only.
struct FileProcessInfo {
    FileProcessStatus Status = FileProcessStatus::InProcess;
    /// Before this time the file is not sent again.
    std::optional<std::chrono::system_clock::time_point> NextProcessDate;
    /// Failed attempts so far.
    std::int32_t NumberOfTries = 0;
};

}  // namespace analytics
