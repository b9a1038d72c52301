// Feeds arbitrary bytes to the reader of event files and checks what the sender would post.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analytics/event_file_reader.h"
#include "analytics/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    analytics::EventFileContent content = analytics::ReadEventFile(text);
    std::string body = "[";
    for (const std::string& e : content.events) {
        // Every kept line is one whole object on one line...
        if (e.empty() || e.find('\n') != std::string::npos) std::abort();
        if (!analytics::JsonReader::IsObject(e)) std::abort();
        if (body.size() > 1) body += ',';
        body += e;
    }
    body += ']';
    // ...so the batch made of them is always one valid JSON array.
    if (!analytics::JsonReader::IsObject("{\"batch\":" + body + "}")) std::abort();
    if (content.rejectedLines < 0) std::abort();
    return 0;
}
