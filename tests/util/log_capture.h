/*
 * Subscribes to the engine log on construction and keeps warnings and plain messages in two lists
 * until it is destroyed. A mutex guards both lists, so messages may arrive on another thread while
 * a test reads copies of them.
 */
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/log/log.h"

/// Collects the engine log's warnings and debug messages while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::log::Subscribe(
            [this](engine::LogType type, std::string_view message, std::string_view) {
                std::lock_guard lock(mutex_);
                if (type == engine::LogType::Warning) warnings_.emplace_back(message);
                if (type == engine::LogType::Log) debug_.emplace_back(message);
            });
    }
    ~LogCapture() { engine::log::Unsubscribe(id_); }
    // The subscription holds this object's address and one id, so a copy would unsubscribe the
    // same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Warnings() {
        std::lock_guard lock(mutex_);
        return warnings_;
    }
    std::vector<std::string> Debug() {
        std::lock_guard lock(mutex_);
        return debug_;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::string> warnings_;
    std::vector<std::string> debug_;
};
