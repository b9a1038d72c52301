#pragma once

// Two workloads timed in alternation within one run, so that both meet the same load of a
// shared machine: medians of their batches and the subject's ratio to the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench_support {

class PairedTiming {
public:
    /// Nanoseconds per call of `work`, called `count` times in a row.
    template <class Work>
    static double Time(int count, Work&& work) {
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i)
            work();
        std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        return spent.count() / count;
    }

    void AddSubject(double nanoseconds) { subject_.push_back(nanoseconds); }
    void AddBaseline(double nanoseconds) { baseline_.push_back(nanoseconds); }

    double SubjectMedian() const { return Median(subject_); }
    double BaselineMedian() const { return Median(baseline_); }
    double Ratio() const {
        double baseline = BaselineMedian();
        return baseline > 0.0 ? SubjectMedian() / baseline : 0.0;
    }
    /// The median of each pair's ratio, subject to the baseline run next to it: steadier than
    /// Ratio when the machine's speed changes in the course of the run.
    double PairRatio() const {
        std::vector<double> ratios;
        for (size_t i = 0; i < subject_.size() && i < baseline_.size(); ++i) {
            if (baseline_[i] > 0.0) ratios.push_back(subject_[i] / baseline_[i]);
        }
        return Median(std::move(ratios));
    }

    /// Counters "<subject>_us", "<baseline>_us" (medians, microseconds) and "ratio".
    void Report(benchmark::State& state, const std::string& subject,
                const std::string& baseline) const {
        state.counters[subject + "_us"] = SubjectMedian() / 1000.0;
        state.counters[baseline + "_us"] = BaselineMedian() / 1000.0;
        state.counters["ratio"] = Ratio();
    }

private:
    static double Median(std::vector<double> values) {
        if (values.empty()) return 0.0;
        auto middle = values.begin() + static_cast<long>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        return *middle;
    }

    std::vector<double> subject_;
    std::vector<double> baseline_;
};

}  // namespace bench_support
