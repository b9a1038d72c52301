#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/vec.h"
#include "engine/tween/angle_track.h"
#include "engine/tween/sequence.h"
#include "engine/tween/shake_path.h"
#include "engine/tween/shake_track.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_slot.h"
#include "engine/tween/value_track.h"

namespace engine {

class Random;

/// Runs tweens: each `Update` advances every running tween and sequence by the frame's time.
/// Tweens live in reused slots, so a frame allocates nothing. Callbacks may create, kill or
/// complete any tween, their own included, while `Update` runs: a tween created during an update
/// first moves in the next one, and a killed tween's storage is released only once no callback
/// is running.
///
/// Value tweens take a getter and a setter (any callables), so that shortcuts for objects
/// (move a transform, fade an image...) are one-line free functions on top of these.
class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every top-level tween by `deltaTime`, or by `unscaledDeltaTime` for those set to
    /// unscaled updates, in the order they were created. Called from a tween's callback, it
    /// does nothing.
    void Update(float deltaTime, float unscaledDeltaTime);

    /// Tweens the value that `getter` reads (float, int, Vec2, Vec3 or Color) to `endValue` over
    /// `duration` seconds, writing it through `setter`. The start value is read when the tween
    /// starts, after its delay. Integers are rounded at every step.
    template <GetterOf<float, int, Vec2, Vec3, Color> Getter,
              std::invocable<TweenValueOf<Getter>> Setter>
    Tween To(Getter getter, Setter setter, TweenValueOf<Getter> endValue, float duration) {
        using Track = ValueTrack<TweenValueOf<Getter>, Getter, Setter>;
        return Add(std::make_unique<Track>(std::move(getter), std::move(setter), endValue),
                   duration, kDefaultEase);
    }

    /// Tweens an angle in degrees to the direction `endDegrees` by the shortest way.
    template <GetterOf<float> Getter, std::invocable<float> Setter>
    Tween RotateTo(Getter getter, Setter setter, float endDegrees, float duration) {
        using Track = AngleTrack<Getter, Setter>;
        return Add(std::make_unique<Track>(std::move(getter), std::move(setter), endDegrees),
                   duration, kDefaultEase);
    }

    /// Shakes a Vec2 or Vec3 value around its start value (in the xy plane) for `duration`
    /// seconds and puts it back at the end: `vibrato` turns a second, up to `strength` away,
    /// each turn deviating from a straight back-and-forth by up to `randomness` degrees, the
    /// reach shrinking to nothing with `fadeOut`. The path is drawn from `random` at once.
    /// Linear by default: an ease shapes the pace along the path.
    template <GetterOf<Vec2, Vec3> Getter, std::invocable<TweenValueOf<Getter>> Setter>
    Tween Shake(Getter getter, Setter setter, float duration, float strength, Random& random,
                int vibrato = 10, float randomness = 90.0f, bool fadeOut = true) {
        using Track = ShakeTrack<TweenValueOf<Getter>, Getter, Setter>;
        ShakePath path(random, duration, strength, vibrato, randomness, fadeOut);
        return Add(std::make_unique<Track>(std::move(getter), std::move(setter), std::move(path)),
                   duration, Ease::Linear);
    }

    /// A new, empty sequence; it starts with the next update unless it is added to another.
    Sequence NewSequence();

    /// Kills every tween tagged with `key` (see `Tween::SetTarget`), inside sequences too, with
    /// or without completion; returns how many there were.
    int KillTarget(const void* key, bool complete = false);
    /// Kills every tween and sequence, with or without completion; returns how many top-level
    /// ones there were. Tweens that completion actions start meanwhile keep running.
    int KillAll(bool complete = false);

private:
    friend class Tween;
    friend class Sequence;

    struct ActiveEntry {
        uint32_t index;
        uint32_t generation;
    };
    enum class Placement { Append, Join, Insert };

    /// Holds back the release of killed slots while callbacks may still use them.
    class BusyScope;

    Tween Add(std::unique_ptr<TweenTrack> track, float duration, Ease ease);
    uint32_t Allocate();
    detail::TweenSlot* Find(uint32_t index, uint32_t generation);

    void Place(uint32_t host, uint32_t hostGeneration, Placement placement, double time,
               Tween tween);
    void PlaceCallback(uint32_t host, uint32_t hostGeneration, Placement placement, double time,
                       std::function<void()> action);
    void PlaceInterval(uint32_t host, uint32_t hostGeneration, double seconds);
    detail::TweenSlot* BuildableSequence(uint32_t host, uint32_t hostGeneration);

    void KillSlot(uint32_t index, bool complete);
    void Goto(uint32_t index, detail::TweenSlot& slot, double time);
    void Render(uint32_t index, detail::TweenSlot& slot, double time, int loops, bool atEnd);
    void PlayTimeline(uint32_t index, int cycle, double position);
    void RenderTimeline(uint32_t index, double to);
    void Rewind(uint32_t index);
    void MarkDead(uint32_t index);
    void Release(uint32_t index);
    void Free(uint32_t index);

    static int Loops(const detail::TweenSlot& slot);
    static double TotalLength(const detail::TweenSlot& slot);
    static bool LifeExpired(const detail::TweenSlot& slot);

    std::deque<detail::TweenSlot> slots_;  // a deque: slots keep their address as it grows
    std::vector<uint32_t> freeSlots_;
    std::vector<ActiveEntry> active_;  // top-level tweens, in creation order
    std::vector<uint32_t> pendingRelease_;
    int busy_ = 0;
    bool activeDirty_ = false;
};

}  // namespace engine
