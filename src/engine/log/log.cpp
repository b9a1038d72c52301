/*
 * Prints messages to stderr and passes them to subscribers, with one mutex guarding the listener
 * list, the id counter and the print switch. Write copies the list under the lock and calls the
 * copies after releasing it, so a listener may also subscribe or unsubscribe. A listener removed
 * while another thread is in Write can still receive that message.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine::log {
namespace {

struct Subscriber {
    int id;
    Listener listener;
};

// Built on first use, so that static objects of other source files can log from their
// constructors.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<Subscriber>& Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

bool gPrintDebug = true;
int gNextId = 1;

const char* Prefix(LogType type) {
    switch (type) {
        case LogType::Error:
            return "error";
        case LogType::Assert:
            return "assert";
        case LogType::Warning:
            return "warning";
        case LogType::Log:
            return "debug";
        case LogType::Exception:
            return "exception";
    }
    return "log";
}

}  // namespace

void Write(LogType type, std::string_view message) {
    std::vector<Subscriber> listeners;
    {
        std::lock_guard lock(Mutex());
        if (type != LogType::Log || gPrintDebug) {
            // A string_view need not end in a null character, so its length is passed along.
            std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(message.size()),
                         message.data());
        }
        listeners = Subscribers();
    }
    // Listeners run outside the lock so that they may log themselves.
    for (const Subscriber& s : listeners)
        s.listener(type, message, {});
}

int Subscribe(Listener listener) {
    std::lock_guard lock(Mutex());
    // Ids only count up, so an old id does not come to name a newer listener.
    int id = gNextId++;
    Subscribers().push_back({id, std::move(listener)});
    return id;
}

void Unsubscribe(int id) {
    std::lock_guard lock(Mutex());
    auto& subs = Subscribers();
    std::erase_if(subs, [id](const Subscriber& s) { return s.id == id; });
}

void SetPrintDebug(bool print) {
    std::lock_guard lock(Mutex());
    gPrintDebug = print;
}

}  // namespace engine::log
