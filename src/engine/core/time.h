#pragma once

namespace engine {

/// The engine's clocks. Game time is scaled and capped per frame; unscaled time follows the real
/// frame durations the platform reports. Inside a fixed step, the delta is the fixed step.
class Time {
public:
    float GetTime() const { return static_cast<float>(time_); }
    float GetDeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float GetUnscaledTime() const { return static_cast<float>(unscaledTime_); }
    float GetUnscaledDeltaTime() const { return unscaledDeltaTime_; }
    double GetTimeAsDouble() const { return time_; }
    double GetUnscaledTimeAsDouble() const { return unscaledTime_; }
    float GetFixedTime() const { return static_cast<float>(fixedTime_); }
    float GetFixedDeltaTime() const { return fixedDeltaTime_; }
    float GetMaximumDeltaTime() const { return maximumDeltaTime_; }
    int GetFrameCount() const { return frameCount_; }
    bool IsInFixedStep() const { return inFixedStep_; }

    float GetTimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Frames per second the platform paces to; -1 means as fast as it can.
    int GetTargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    friend class Engine;

    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    float timeScale_ = 1.0f;
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

}  // namespace engine
