/*
 * Passes each moment on by direct calls to feedback and counters, then to the registered pass
 * listeners. The list is shared by the whole program and created at its first use.
 */
#include "game/round_events.h"

#include <utility>
#include <vector>

#include "game/round_counters.h"
#include "game/round_feedback.h"

namespace {

struct Entry {
    const void* owner;
    RoundEvents::PassListener listener;
};

std::vector<Entry>& PassListeners() {
    static std::vector<Entry> listeners;
    return listeners;
}

}  // namespace

void RoundEvents::RopeCut() {
    round_feedback::RopeCut();
    round_counters::RopeCut();
}

void RoundEvents::Pass(const HoopPass& pass) {
    round_feedback::Pass(pass);
    round_counters::Pass(pass);
    // A copy: a listener may add or remove listeners.
    std::vector<Entry> listeners = PassListeners();
    // A listener removed during this loop is still called for this pass; one added hears the next.
    for (const Entry& entry : listeners)
        entry.listener(pass);
}

void RoundEvents::ListenPass(const void* owner, PassListener listener) {
    PassListeners().push_back({owner, std::move(listener)});
}

// The owner's address is only compared, never followed.
void RoundEvents::StopListening(const void* owner) {
    std::erase_if(PassListeners(), [owner](const Entry& entry) { return entry.owner == owner; });
}
