#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// The kinds of log message; the order is the engine's own.
enum class LogType { Error, Assert, Warning, Log, Exception };

/// The engine's debug log: written to stderr, and handed to every subscriber on the thread
/// that logged. Safe to call from any thread.
namespace log {

using Listener =
    std::function<void(LogType type, std::string_view message, std::string_view trace)>;

void Write(LogType type, std::string_view message);
inline void Debug(std::string_view message) {
    Write(LogType::Log, message);
}
inline void Warning(std::string_view message) {
    Write(LogType::Warning, message);
}
inline void Error(std::string_view message) {
    Write(LogType::Error, message);
}

/// Adds a listener; the returned id removes it again.
int Subscribe(Listener listener);
void Unsubscribe(int id);

/// Messages below this kind's importance are not printed (they still reach listeners).
/// Tests and the bot quieten plain messages with it.
void SetPrintDebug(bool print);

}  // namespace log
}  // namespace engine
