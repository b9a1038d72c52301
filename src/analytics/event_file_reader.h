#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace analytics {

/// The events of one event file, as the sender posts them.
struct EventFileContent {
    /// The lines that are one whole JSON object each, in file order, without their line feeds.
    std::vector<std::string> events;
    /// Non-blank lines left out because they are not one JSON object: a line cut short by a
    /// crash in the middle of an append, or the bytes of a stray file.
    int rejectedLines = 0;
};

/// Splits an event file's text at line feeds. Blank lines are skipped; a leading byte-order
/// mark is ignored. Never throws on any input.
EventFileContent ReadEventFile(std::string_view text);

}  // namespace analytics
