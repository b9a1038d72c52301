#include "engine/tween/tween_track.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 512;  // bigger tracks go to the global heap

std::array<std::vector<void*>, kLargest / kGrain>& FreeLists() {
    static std::array<std::vector<void*>, kLargest / kGrain> lists;
    return lists;
}

std::size_t Bucket(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* TweenTrack::operator new(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    std::vector<void*>& list = FreeLists()[Bucket(size)];
    if (list.empty()) return ::operator new((Bucket(size) + 1) * kGrain);
    void* track = list.back();
    list.pop_back();
    return track;
}

void TweenTrack::operator delete(void* track, std::size_t size) {
    if (!track) return;
    if (size > kLargest) {
        ::operator delete(track);
        return;
    }
    FreeLists()[Bucket(size)].push_back(track);
}

}  // namespace engine
