/*
 * Advances tweens and sequences by giving each one a new local time. Update passes top-level times
 * to Goto, which starts, renders and completes; for a sequence, rendering walks its timeline and
 * calls Goto on the children, so nesting is recursion. Dying takes two steps: MarkDead clears
 * `alive` at once, and the slot is reset only when the outermost BusyScope ends. Slot references
 * therefore stay usable across callbacks, but `alive` has to be checked again after user code has
 * run.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <climits>
#include <limits>

#include "engine/log/log.h"

namespace engine {

using detail::kNoSlot;
using detail::SequenceEntry;
using detail::TweenSlot;

namespace {

// Endless loops count up to here and then stay in their last even loop.
constexpr int kMaxCycle = INT_MAX - 1;

}  // namespace

// Gives the loops that really play, -1 meaning endless. A zero-length tween counts one even if set
// to endless, since it could not advance. Inside a sequence the result is always positive, which
// keeps timeline lengths finite: -1 becomes 1 there, and a nested sequence plays once.
inline int TweenManager::Loops(const TweenSlot& slot) {
    if (slot.duration <= 0.0) return 1;
    if (slot.owner != kNoSlot) return slot.isSequence ? 1 : std::max(1, slot.loops);
    return slot.loops < 0 ? -1 : std::max(1, slot.loops);
}

// Scopes nest through `busy_`, and only the outermost one frees slots. The index is popped before
// Free because destroying captured state may re-enter the manager and change the list.
class TweenManager::BusyScope {
public:
    explicit BusyScope(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        if (--manager_.busy_ > 0) return;
        while (!manager_.pendingRelease_.empty()) {
            uint32_t index = manager_.pendingRelease_.back();
            manager_.pendingRelease_.pop_back();
            manager_.Free(index);
        }
    }

private:
    TweenManager& manager_;
};

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (busy_ > 0) return;  // called from a tween's own callback
    BusyScope busy(*this);
    double scaled = std::max(0.0f, deltaTime);
    double unscaled = std::max(0.0f, unscaledDeltaTime);
    // Tweens created by callbacks land past `count` and first move in the next update.
    size_t count = active_.size();
    // Callbacks may push to `active_` and reallocate it, so the loop uses an index and copies the
    // entry.
    for (size_t k = 0; k < count; ++k) {
        ActiveEntry entry = active_[k];
        TweenSlot& slot = slots_[entry.index];
        // An entry goes stale when its tween died, its slot was reused under a new generation, or
        // it joined a sequence that now drives it.
        if (!slot.alive || slot.generation != entry.generation || slot.owner != kNoSlot) continue;
        if (LifeExpired(slot)) {
            MarkDead(entry.index);
            continue;
        }
        Goto(entry.index, slot, slot.elapsed + (slot.unscaled ? unscaled : scaled));
    }
    if (activeDirty_) {
        std::erase_if(active_, [this](const ActiveEntry& entry) {
            const TweenSlot& slot = slots_[entry.index];
            return !slot.alive || slot.generation != entry.generation || slot.owner != kNoSlot;
        });
        activeDirty_ = false;
    }
}

Sequence TweenManager::NewSequence() {
    uint32_t index = Allocate();
    TweenSlot& slot = slots_[index];
    slot.isSequence = true;
    slot.ease = Ease::Linear;
    active_.push_back({index, slot.generation});
    return Sequence(this, index, slot.generation);
}

int TweenManager::KillTarget(const void* key, bool complete) {
    // Untagged slots hold a null key, so a null argument would match all of them.
    if (key == nullptr) return 0;
    BusyScope busy(*this);
    int killed = 0;
    size_t count = slots_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenSlot& slot = slots_[i];
        if (!slot.alive || slot.targetKey != key) continue;
        KillSlot(static_cast<uint32_t>(i), complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    BusyScope busy(*this);
    int killed = 0;
    size_t count = active_.size();
    for (size_t k = 0; k < count; ++k) {
        ActiveEntry entry = active_[k];
        const TweenSlot& slot = slots_[entry.index];
        if (!slot.alive || slot.generation != entry.generation || slot.owner != kNoSlot) continue;
        KillSlot(entry.index, complete);
        ++killed;
    }
    return killed;
}

Tween TweenManager::Add(std::unique_ptr<TweenTrack> track, float duration, Ease ease) {
    uint32_t index = Allocate();
    TweenSlot& slot = slots_[index];
    slot.track = std::move(track);
    slot.duration = std::max(0.0f, duration);
    slot.ease = ease;
    active_.push_back({index, slot.generation});
    return Tween(this, index, slot.generation);
}

// Raising the generation at each allocation invalidates old handles: a slot first used as
// generation 1 comes back as 2, and a handle holding 1 no longer matches in Find.
uint32_t TweenManager::Allocate() {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenSlot& slot = slots_[index];
    ++slot.generation;
    slot.alive = true;
    return index;
}

TweenSlot* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    TweenSlot& slot = slots_[index];
    return slot.alive && slot.generation == generation ? &slot : nullptr;
}

TweenSlot* TweenManager::BuildableSequence(uint32_t host, uint32_t hostGeneration) {
    TweenSlot* sequence = Find(host, hostGeneration);
    if (sequence == nullptr || !sequence->isSequence) return nullptr;
    // Entry times are fixed while building. Elapsed time is tested as well as `started`, because a
    // sequence still waiting out its delay has already begun to run.
    if (sequence->started || sequence->elapsed > 0.0 || sequence->owner != kNoSlot) {
        log::Warning("tween: a sequence is built before it starts and before it is nested");
        return nullptr;
    }
    return sequence;
}

// With A of 0.3 s and B of 0.5 s appended, B starts at 0.3 and the timeline is 0.8 long; joining C
// of 0.2 s then starts it at 0.3 too and leaves the length at 0.8. A host that already has an
// owner is refused, so sequences cannot contain each other in a circle.
void TweenManager::Place(uint32_t host, uint32_t hostGeneration, Placement placement, double time,
                         Tween tween) {
    TweenSlot* sequence = BuildableSequence(host, hostGeneration);
    if (sequence == nullptr) return;
    TweenSlot* child = tween.manager_ == this ? Find(tween.index_, tween.generation_) : nullptr;
    if (child == nullptr || child == sequence || child->owner != kNoSlot || child->started ||
        child->elapsed > 0.0) {
        log::Warning("tween: only a new tween of the same manager joins a sequence");
        return;
    }
    // Must precede TotalLength: once owned, an endless tween counts one loop, whereas before that
    // its length would be infinite and so would the sequence's.
    child->owner = host;
    activeDirty_ = true;
    double start = placement == Placement::Append ? sequence->duration
                   : placement == Placement::Join ? sequence->lastTweenStart
                                                  : std::max(0.0, time);
    double length = TotalLength(*child);
    auto& entries = sequence->entries;
    // The upper bound places an entry after those with an equal start, so simultaneous entries
    // keep the order they were added in.
    auto at = std::upper_bound(entries.begin(), entries.end(), start,
                               [](double s, const SequenceEntry& e) { return s < e.start; });
    entries.insert(at, SequenceEntry{start, length, tween.index_, tween.generation_, {}});
    sequence->lastTweenStart = start;
    sequence->duration = std::max(sequence->duration, start + length);
}

void TweenManager::PlaceCallback(uint32_t host, uint32_t hostGeneration, Placement placement,
                                 double time, std::function<void()> action) {
    TweenSlot* sequence = BuildableSequence(host, hostGeneration);
    if (sequence == nullptr) return;
    // `lastTweenStart` is left alone here, so a later Join still lines up with the last tween, not
    // with this callback.
    double start = placement == Placement::Append ? sequence->duration : std::max(0.0, time);
    auto& entries = sequence->entries;
    auto at = std::upper_bound(entries.begin(), entries.end(), start,
                               [](double s, const SequenceEntry& e) { return s < e.start; });
    entries.insert(at, SequenceEntry{start, 0.0, kNoSlot, 0, std::move(action)});
    sequence->duration = std::max(sequence->duration, start);
}

void TweenManager::PlaceInterval(uint32_t host, uint32_t hostGeneration, double seconds) {
    TweenSlot* sequence = BuildableSequence(host, hostGeneration);
    // A gap needs no entry: the next Append simply starts at the longer duration.
    if (sequence != nullptr) sequence->duration += std::max(0.0, seconds);
}

void TweenManager::KillSlot(uint32_t index, bool complete) {
    BusyScope busy(*this);
    TweenSlot& slot = slots_[index];
    if (!slot.alive) return;
    // Endless tweens are skipped, having no end to jump to. If Goto already marked a top-level
    // tween dead, the MarkDead below does nothing.
    if (complete && Loops(slot) > 0) Goto(index, slot, TotalLength(slot));
    MarkDead(index);
}

// Moves a tween to local time `time` (delay included): starts it, writes its value, runs its
// update and, on reaching the end, its completion. A top-level tween dies at its end.
void TweenManager::Goto(uint32_t index, TweenSlot& slot, double time) {
    slot.elapsed = time;
    if (!slot.started) {
        if (time < slot.delay) return;
        slot.started = true;
        slot.inverseDuration = slot.duration > 0.0 ? 1.0 / slot.duration : 0.0;
        if (slot.track) {
            slot.track->Begin();
            if (!slot.alive) return;
        }
    }
    int loops = Loops(slot);
    // This is the same sum as in TotalLength, so a jump to that length lands on the end exactly:
    // delay 0.5, duration 1 and 3 loops end at 3.5.
    bool atEnd = loops > 0 && time >= slot.delay + slot.duration * loops;
    Render(index, slot, time, loops, atEnd);
    if (!slot.alive) return;
    if (slot.onUpdate) {
        slot.onUpdate();
        if (!slot.alive) return;
    }
    // Moving back from the end clears `ended`, so a child in a yoyo sequence can complete again on
    // the next forward pass.
    if (!atEnd) {
        slot.ended = false;
        return;
    }
    if (slot.ended) return;
    slot.ended = true;
    // Dying before the action runs makes the handle read inactive inside it, and a Kill from there
    // has no effect.
    if (slot.owner == kNoSlot) MarkDead(index);
    if (slot.onComplete) slot.onComplete();
}

// With delay 0.5, duration 2 and 3 loops, time 3.0 gives progress 1.25: cycle 1, fraction 0.25,
// which yoyo turns into 0.75. At the end the last cycle is used with fraction 1, so a yoyo of 2
// loops finishes on its start value.
void TweenManager::Render(uint32_t index, TweenSlot& slot, double time, int loops, bool atEnd) {
    int cycle = loops - 1;
    double fraction = 1.0;
    // Time can lie inside the delay of a started tween when a sequence plays backwards; progress
    // is then held at 0.
    if (!atEnd) {
        // Not at the end implies a positive duration: a zero-length tween ends on starting.
        double progress = std::max(0.0, time - slot.delay) * slot.inverseDuration;
        // Truncation is the floor here (progress >= 0), and much cheaper than std::floor.
        cycle = progress < kMaxCycle ? static_cast<int>(progress) : kMaxCycle;
        fraction = progress - cycle;
        // Multiplying by the rounded inverse can reach the loop count just before the end time
        // does, so the last loop is held at its end.
        if (loops > 0 && cycle >= loops) {
            cycle = loops - 1;
            fraction = 1.0;
        }
    }
    if (slot.loopType == LoopType::Yoyo && cycle % 2 == 1) fraction = 1.0 - fraction;
    float eased = Evaluate(slot.ease, static_cast<float>(fraction));
    if (slot.track) {
        slot.track->Apply(eased, slot.loopType == LoopType::Incremental ? cycle : 0);
    } else {
        // Tracks accept overshooting eases, but a timeline position must stay between 0 and the
        // duration.
        PlayTimeline(index, cycle, std::clamp(eased, 0.0f, 1.0f) * slot.duration);
    }
}

// Plays a sequence's timeline on to `position` of loop `cycle`, finishing the loops between.
void TweenManager::PlayTimeline(uint32_t index, int cycle, double position) {
    TweenSlot& sequence = slots_[index];
    // A long frame may skip loops, and each is played out so that its callbacks and completions
    // still run. Going from cycle 0 to 2, a yoyo runs to the duration, then back to 0; other types
    // run to the duration and rewind, twice.
    while (sequence.cycle < cycle) {
        bool backwards = sequence.loopType == LoopType::Yoyo && sequence.cycle % 2 == 1;
        RenderTimeline(index, backwards ? 0.0 : sequence.duration);
        if (!sequence.alive) return;
        ++sequence.cycle;
        if (sequence.loopType != LoopType::Yoyo) Rewind(index);
        if (!sequence.alive) return;
    }
    RenderTimeline(index, position);
}

// Moves the timeline from its last position to `to`, in either direction: tweens whose span is
// crossed are moved, in timeline order (reverse order backwards), and crossed callbacks run.
void TweenManager::RenderTimeline(uint32_t index, double to) {
    TweenSlot& sequence = slots_[index];
    // The initial -1 lies before every entry, so one starting at 0 counts as crossed on the first
    // render, even when `to` is 0.
    double from = sequence.position;
    if (to == from) return;
    bool forward = to > from;
    size_t count = sequence.entries.size();
    for (size_t n = 0; n < count; ++n) {
        SequenceEntry& entry = sequence.entries[forward ? n : count - 1 - n];
        if (entry.slot == kNoSlot) {
            // The position being left is excluded and the one reached included. A callback at 1.0
            // runs on the step 0.9 to 1.0 but not on 1.0 to 1.1, and one at a yoyo's turning point
            // runs once per turn.
            bool crossed = forward ? from < entry.start && entry.start <= to
                                   : to <= entry.start && entry.start < from;
            if (crossed && entry.callback) entry.callback();
        } else {
            double end = entry.start + entry.length;
            bool crossed =
                forward ? entry.start <= to && from < end : entry.start < from && to <= end;
            TweenSlot& child = slots_[entry.slot];
            if (crossed && child.alive && child.generation == entry.generation) {
                if (LifeExpired(child)) {
                    MarkDead(entry.slot);
                } else {
                    // Clamping lands a child exactly on its edge when the step goes past it: for a
                    // span of 1 to 2, a step from 1.5 to 2.5 gives local time 1.0, its end.
                    Goto(entry.slot, child, std::clamp(to - entry.start, 0.0, entry.length));
                }
            }
        }
        if (!sequence.alive) return;
    }
    sequence.position = to;
}

// Puts a sequence's tweens back to their start values, last first, for its next loop.
void TweenManager::Rewind(uint32_t index) {
    TweenSlot& sequence = slots_[index];
    // Reverse order matters when tweens share a value: after 0 to 1 and then 1 to 3, the second
    // writes 1 and the first then writes 0, the true start.
    for (auto it = sequence.entries.rbegin(); it != sequence.entries.rend(); ++it) {
        if (it->slot == kNoSlot) continue;
        TweenSlot& child = slots_[it->slot];
        // `started` stays set on the children rewound here, so the next loop reuses their start
        // values instead of reading them again.
        if (!child.alive || child.generation != it->generation || !child.started) continue;
        child.elapsed = 0.0;
        child.ended = false;
        if (child.track) {
            child.track->Apply(0.0f, 0);
        } else {
            Rewind(it->slot);
            child.cycle = 0;
        }
        if (!sequence.alive) return;
    }
    // Going back to -1 rather than 0 lets entries at time 0 be crossed again in the next loop.
    sequence.position = -1.0;
}

void TweenManager::MarkDead(uint32_t index) {
    TweenSlot& slot = slots_[index];
    if (!slot.alive) return;
    slot.alive = false;
    if (slot.owner == kNoSlot) activeDirty_ = true;
    for (const SequenceEntry& entry : slot.entries) {
        if (entry.slot == kNoSlot) continue;
        const TweenSlot& child = slots_[entry.slot];
        // An entry may outlive its tween, and the slot may since belong to another one, which the
        // generation test spares.
        if (child.alive && child.generation == entry.generation) MarkDead(entry.slot);
    }
    Release(index);
}

void TweenManager::Release(uint32_t index) {
    if (busy_ > 0) {
        pendingRelease_.push_back(index);
    } else {
        Free(index);
    }
}

// Keeping the generation through the reset is what lets Allocate go on counting and old handles
// stay invalid.
void TweenManager::Free(uint32_t index) {
    TweenSlot& slot = slots_[index];
    // Captured state is destroyed only once the slot is reset, in case its destructors call back.
    TweenSlot old = std::move(slot);
    slot = TweenSlot{};
    slot.generation = old.generation;
    freeSlots_.push_back(index);
}

double TweenManager::TotalLength(const TweenSlot& slot) {
    int loops = Loops(slot);
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return slot.delay + slot.duration * loops;
}

bool TweenManager::LifeExpired(const TweenSlot& slot) {
    // An empty weak pointer also reports expired, so without `hasLife` every tween that has no
    // token would be killed.
    return slot.hasLife && slot.life.expired();
}

}  // namespace engine
