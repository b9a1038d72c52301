#include "engine/tween/tween_track.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kGrain = 32;
constexpr std::size_t kLargest = 512;  // bigger tracks go to the global heap

/// Free blocks by size class; given back to the heap at exit.
struct FreeLists {
    std::array<std::vector<void*>, kLargest / kGrain> lists;
    ~FreeLists();
};

// Set once the lists are gone, so a track freed later in the exit goes straight to the heap.
bool listsGone = false;

FreeLists::~FreeLists() {
    for (std::vector<void*>& list : lists) {
        for (void* block : list)
            ::operator delete(block);
    }
    listsGone = true;
}

std::vector<void*>* ListFor(std::size_t size) {
    static FreeLists freeLists;
    if (size > kLargest || listsGone) return nullptr;
    return &freeLists.lists[(size + kGrain - 1) / kGrain - 1];
}

std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

}  // namespace

void* TweenTrack::operator new(std::size_t size) {
    std::vector<void*>* list = ListFor(size);
    if (!list) return ::operator new(size);
    if (list->empty()) return ::operator new(Rounded(size));
    void* track = list->back();
    list->pop_back();
    return track;
}

void TweenTrack::operator delete(void* track, std::size_t size) {
    if (!track) return;
    std::vector<void*>* list = ListFor(size);
    if (!list) {
        ::operator delete(track);
        return;
    }
    list->push_back(track);
}

}  // namespace engine
