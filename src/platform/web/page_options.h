#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::web {

/// The page's address options as the command line's arguments, so that one parser checks both:
///   ?cohort=NAME      --cohort NAME
///   ?seed=N           --seed N
///   ?development=1    --development (0 leaves it off)
///   ?ads=off|on       --ads off|on
///   ?autoplay=N       --headless --autoplay N (the bot plays N rounds in the page, drawn)
///   ?analytics=URL    --analytics-url URL
///   ?portraits=URL    --portraits-url URL
/// Values are URL-decoded. Other options (a link's tracking tags) are left out and named in
/// ignored. Returns nothing and sets error for a malformed escape.
std::optional<std::vector<std::string>> PageArguments(std::string_view query,
                                                      std::vector<std::string>& ignored,
                                                      std::string& error);

}  // namespace platform::web
