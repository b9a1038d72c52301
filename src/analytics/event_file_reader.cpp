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

}  // namespace

EventFileContent ReadEventFile(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    EventFileContent content;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        if (JsonReader::IsObject(line)) {
            content.events.emplace_back(line);
        } else {
            ++content.rejectedLines;
        }
    }
    return content;
}

}  // namespace analytics
