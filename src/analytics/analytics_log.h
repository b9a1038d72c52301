#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "analytics/i_kel_custom_log.h"

namespace analytics {

enum class AnalyticsLogLevel { DISABLED = 0, ERROR = 1, WARNING = 2, DEBUG = 3 };

/// The logging switch of event tracking, shared by the whole process. Safe from any thread.
class AnalyticsLog {
public:
    static constexpr std::string_view TAG = "AnalyticsLog";

    static void SetLogLevel(AnalyticsLogLevel level);
    static AnalyticsLogLevel GetLogLevel();
    /// Replaces the custom logger; an empty pointer removes it.
    static void SetCustomLogger(std::shared_ptr<IKelCustomLog> kelCustomLogger);

    /// Debug messages have no output at all, whatever the level: event contents only ever
    /// appear in these, never in warnings or errors. The pieces are not even joined.
    template <typename... Pieces>
    static void Log(std::string_view /*tag*/, const Pieces&... /*message*/) {}
    /// To the engine's warning log, as Format(tag, message), when the level is WARNING or more.
    static void LogW(std::string_view tag, std::string_view message);
    /// To the engine's error log, as Format(tag, message), when the level is ERROR or more.
    static void LogE(std::string_view tag, std::string_view message);
    /// To the custom logger's LogException; without one, like LogE with the exception's text.
    static void CustomLoggerLogE(std::string_view tag, const std::exception& exception);
    /// To the custom logger's ReportException; without one, nothing.
    static void CustomLoggerReportE(const std::exception& exception);

    /// Local time now as "yyyy-MM-dd HH:mm:ss.fff" + " - AnalyticsLog/" + tag + ": " + message.
    static std::string Format(std::string_view tag, std::string_view message);
    /// The same line for a given time.
    static std::string Format(std::chrono::system_clock::time_point localTime, std::string_view tag,
                              std::string_view message);
};

}  // namespace analytics
