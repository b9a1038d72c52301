#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// Every line of the event files under dataFolder, in file and line order.
inline std::vector<std::string> RecordedEventLines(const std::filesystem::path& dataFolder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(dataFolder / "ZarnikAnalyticsSDK")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> lines;
    for (const auto& file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
    }
    return lines;
}

/// The "name" of an event line, or empty when it has none.
inline std::string EventName(const std::string& line) {
    size_t at = line.find("\"name\":\"");
    if (at == std::string::npos) return {};
    at += 8;
    return line.substr(at, line.find('"', at) - at);
}

/// The event names of every event file under dataFolder, in file and line order.
inline std::vector<std::string> RecordedEventNames(const std::filesystem::path& dataFolder) {
    std::vector<std::string> names;
    for (const std::string& line : RecordedEventLines(dataFolder)) {
        if (std::string name = EventName(line); !name.empty()) names.push_back(name);
    }
    return names;
}
