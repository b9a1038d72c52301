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

/// Collects the events of an event file's text handed over in pieces of any size, so that a
/// file is never held whole besides its events. Blank lines are skipped; a leading byte-order
/// mark is ignored. Never throws on any input.
class EventFileReader {
public:
    void Add(std::string_view piece);
    /// Takes the last line (one without a line feed) and returns what was collected.
    EventFileContent Finish();

private:
    void TakeLine(std::string_view line);

    EventFileContent content_;
    std::string partial_;  ///< the start of a line whose line feed has not come yet
    bool started_ = false;
};

/// Splits an event file's whole text at line feeds, as EventFileReader does.
EventFileContent ReadEventFile(std::string_view text);

}  // namespace analytics
