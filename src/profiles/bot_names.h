#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// The built-in list of bot names (assets/bot_names.txt): one text of names separated by ","
/// with no trimming. Entry 0 is "Player", women's names sit at 0..99 and men's at 100..199
/// (entry 100 is "Skull Crusher"), as the profile generator expects.
class BotNames {
public:
    static constexpr int kNameCount = 1183;

    /// The whole list text as loaded; empty before Load or Use.
    static const std::string& LIST_NAME();

    /// Reads and checks the list file, then makes it the list. Throws AssetError naming the
    /// file, the entry and what is wrong; the previous list is kept then.
    static void Load(const std::filesystem::path& file);
    /// The same from text; `file` only names the source in error messages.
    static void Use(std::string_view text, const std::string& file);
    /// Splits and checks a list text without installing it. Throws AssetError: not exactly
    /// kNameCount names, an empty name, entry 0 not "Player", entry 100 not "Skull Crusher".
    static std::vector<std::string> Parse(std::string_view text, const std::string& file);

    /// Entry `index` (0-based). Throws std::out_of_range outside 0..kNameCount-1 or when no
    /// list has been loaded.
    static const std::string& GetName(int index);
    /// An entry chosen uniformly among all names, with the engine's random source.
    static const std::string& GetRandomName();
};
