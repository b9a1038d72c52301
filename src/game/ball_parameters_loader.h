#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BallParameters;

/// Reads the skin catalogue (assets/skins.json): every skin's identifier, colours, decoration
/// sprites and the look of its skin object, with the sprites made by code. Throws AssetError
/// naming the file, the entry and what is wrong: unreadable JSON, a missing or mistyped member,
/// a bad colour, an unknown shape or add-on, a duplicate identifier, no "default" skin, a skin
/// with no decoration sprite.
std::vector<std::unique_ptr<BallParameters>> LoadBallParameters(
    const std::filesystem::path& skinsJson);
/// The same from text; `file` only names the source in error messages.
std::vector<std::unique_ptr<BallParameters>> ParseBallParameters(std::string_view text,
                                                                 const std::string& file);
