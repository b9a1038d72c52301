#pragma once

#include <exception>
#include <string_view>

namespace analytics {

/// Where event tracking sends its errors when the publisher services install a logger: their
/// logging and their crash reporting. Called from any thread.
class IKelCustomLog {
public:
    virtual ~IKelCustomLog() = default;
    virtual void LogException(std::string_view tag, const std::exception& exception) = 0;
    virtual void ReportException(const std::exception& exception) = 0;
};

}  // namespace analytics
