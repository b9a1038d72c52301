// Feeds arbitrary bytes to the reader of the stored player record: it refuses with
// std::runtime_error or reads a record whose stored form reads back to the same form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/player_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string stored;
    try {
        stored = PlayerStorage::FromJson(text).ToJson();
    } catch (const std::runtime_error&) {
        return 0;  // an unreadable record: the game keeps it aside and starts afresh
    }
    if (PlayerStorage::FromJson(stored).ToJson() != stored) std::abort();
    return 0;
}
