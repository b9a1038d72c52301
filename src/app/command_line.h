#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct CommandLine {
    enum class Command { Play, Prefs, Help, Version };

    Command command = Command::Play;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assetsDir;
    std::optional<std::string> cohort;
    std::optional<uint64_t> seed;
    std::optional<std::string> analyticsUrl;
    std::optional<std::string> portraitsUrl;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> script;
    bool headless = false;
    bool realtime = false;
    bool development = false;
    bool adsEnabled = true;
    int frames = -1;
    int autoplayRounds = 0;  ///< 0: a person plays

    /// Parses argv[1..]; on bad input returns nothing and sets error to a message for the user.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};
