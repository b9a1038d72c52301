/*
 * Sorts text that arrives in pieces into whole events and a count of rejected lines. Add first
 * settles whether a byte-order mark leads the text, then cuts at line feeds and carries an
 * unfinished line in partial_ to the next call. Finish treats that remainder as the last line, so
 * it belongs after the final Add.
 */
#include "analytics/event_file_reader.h"

#include "analytics/json_reader.h"

namespace analytics {
namespace {

std::string_view Trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void EventFileReader::Add(std::string_view piece) {
    if (!started_) {
        // The mark may arrive split over the first pieces.
        partial_.append(piece);
        // Waits only while the bytes so far can still become the mark: "\xEF\xBB" returns here,
        // "{" goes on at once.
        if (partial_.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(partial_)) {
            return;
        }
        started_ = true;
        // Moved out because the nested Add appends to partial_ while still reading from this text.
        std::string first = std::move(partial_);
        partial_.clear();
        std::string_view text = first;
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
        Add(text);
        return;
    }
    while (!piece.empty()) {
        size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            partial_.append(piece);
            return;
        }
        if (partial_.empty()) {
            TakeLine(piece.substr(0, end));
        } else {
            partial_.append(piece.substr(0, end));
            TakeLine(partial_);
            partial_.clear();
        }
        piece.remove_prefix(end + 1);
    }
}

EventFileContent EventFileReader::Finish() {
    // An empty remainder counts as a blank line, so text ending in a line feed adds nothing here.
    TakeLine(partial_);
    partial_.clear();
    return std::move(content_);
}

void EventFileReader::TakeLine(std::string_view line) {
    line = Trim(line);
    if (line.empty()) return;
    if (JsonReader::IsObject(line)) {
        content_.events.emplace_back(line);
    } else {
        ++content_.rejectedLines;
    }
}

EventFileContent ReadEventFile(std::string_view text) {
    EventFileReader reader;
    reader.Add(text);
    return reader.Finish();
}

}  // namespace analytics
