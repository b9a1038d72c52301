/*
 * Filters messages by one process-wide level and turns those that pass into timestamped lines for
 * the engine's log. Exceptions take another path: they go to the custom logger when one is set,
 * and otherwise fall back to the error log or are dropped. The level is atomic and the logger
 * pointer sits behind a mutex, so either can change while other threads log.
 */
#include "analytics/analytics_log.h"

#include <atomic>
#include <ctime>
#include <mutex>

#include "engine/log/log.h"

namespace analytics {
namespace {

std::atomic<AnalyticsLogLevel> gLogLevel{AnalyticsLogLevel::DISABLED};

// A function-local static is built on first use, so logging works even during the start-up of
// other static objects.
std::mutex& LoggerMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IKelCustomLog>& CustomLogger() {
    static std::shared_ptr<IKelCustomLog> logger;
    return logger;
}

// Returns a copy, so the logger outlives a concurrent replacement and is called with the mutex
// released; it may itself call SetCustomLogger without deadlock.
std::shared_ptr<IKelCustomLog> CurrentLogger() {
    std::lock_guard lock(LoggerMutex());
    return CustomLogger();
}

// At level ERROR (1), LogE passes because 1 >= 1, while LogW is held back because 1 < 2.
bool AtLeast(AnalyticsLogLevel level) {
    return static_cast<int>(gLogLevel.load()) >= static_cast<int>(level);
}

// n must lie in 0 to 99, or the characters are not digits.
void AppendTwoDigits(std::string& out, int n) {
    out.push_back(static_cast<char>('0' + n / 10));
    out.push_back(static_cast<char>('0' + n % 10));
}

}  // namespace

void AnalyticsLog::SetLogLevel(AnalyticsLogLevel level) {
    gLogLevel = level;
}

AnalyticsLogLevel AnalyticsLog::GetLogLevel() {
    return gLogLevel;
}

void AnalyticsLog::SetCustomLogger(std::shared_ptr<IKelCustomLog> kelCustomLogger) {
    std::lock_guard lock(LoggerMutex());
    CustomLogger() = std::move(kelCustomLogger);
}

void AnalyticsLog::LogW(std::string_view tag, std::string_view message) {
    if (AtLeast(AnalyticsLogLevel::WARNING)) engine::log::Warning(Format(tag, message));
}

void AnalyticsLog::LogE(std::string_view tag, std::string_view message) {
    if (AtLeast(AnalyticsLogLevel::ERROR)) engine::log::Error(Format(tag, message));
}

// The log level is consulted only in the fallback; a custom logger receives the exception even at
// DISABLED.
void AnalyticsLog::CustomLoggerLogE(std::string_view tag, const std::exception& exception) {
    if (auto logger = CurrentLogger()) {
        logger->LogException(tag, exception);
    } else {
        LogE(tag, exception.what());
    }
}

void AnalyticsLog::CustomLoggerReportE(const std::exception& exception) {
    if (auto logger = CurrentLogger()) logger->ReportException(exception);
}

std::string AnalyticsLog::Format(std::string_view tag, std::string_view message) {
    return Format(std::chrono::system_clock::now(), tag, message);
}

std::string AnalyticsLog::Format(std::chrono::system_clock::time_point localTime,
                                 std::string_view tag, std::string_view message) {
    // Rounding down, not toward zero, keeps the milliseconds in 0 to 999 for times before 1970
    // too.
    auto whole = std::chrono::floor<std::chrono::seconds>(localTime);
    std::time_t wholeSeconds = std::chrono::system_clock::to_time_t(whole);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(localTime - whole);
    std::tm tm{};
    localtime_r(&wholeSeconds, &tm);
    std::string line;
    line.reserve(40 + tag.size() + message.size());
    int year = tm.tm_year + 1900;
    AppendTwoDigits(line, year / 100);
    AppendTwoDigits(line, year % 100);
    line.push_back('-');
    AppendTwoDigits(line, tm.tm_mon + 1);
    line.push_back('-');
    AppendTwoDigits(line, tm.tm_mday);
    line.push_back(' ');
    AppendTwoDigits(line, tm.tm_hour);
    line.push_back(':');
    AppendTwoDigits(line, tm.tm_min);
    line.push_back(':');
    AppendTwoDigits(line, tm.tm_sec);
    line.push_back('.');
    int ms = static_cast<int>(millis.count());
    // Three digits are always written: 7 ms gives '0' and then "07".
    line.push_back(static_cast<char>('0' + ms / 100));
    AppendTwoDigits(line, ms % 100);
    line += " - AnalyticsLog/";
    line += tag;
    line += ": ";
    line += message;
    return line;
}

}  // namespace analytics
