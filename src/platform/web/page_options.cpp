/*
 * Turns the query of the page's address into command-line arguments. PageArguments cuts it at each
 * '&' and each pair at its first '=', lets Decode undo the escapes, then maps known names to
 * flags. One bad pair ends the whole parse without arguments.
 */
#include "platform/web/page_options.h"

namespace platform::web {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must be there: "%4" has size 2, and 0 + 2 >= 2 refuses it, while "%41"
            // has size 3 and passes.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = HexValue(text[i + 1]);
            int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

std::optional<std::vector<std::string>> PageArguments(std::string_view query,
                                                      std::vector<std::string>& ignored,
                                                      std::string& error) {
    if (query.starts_with('?')) query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        // The cut comes before decoding, so an escaped "%26" inside a value does not split it.
        size_t amp = query.find('&');
        std::string_view pair = query.substr(0, amp);
        // Without this case, npos + 1 would wrap to 0 and the loop would read the last pair for
        // ever.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        size_t eq = pair.find('=');
        // With no '=', eq is npos and the whole pair becomes the name, with an empty value;
        // "?development" therefore turns the flag on.
        std::optional<std::string> name = Decode(pair.substr(0, eq));
        std::optional<std::string> value =
            Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!name || !value) {
            error = "the page option \"" + std::string(pair) + "\" has a malformed % escape";
            return std::nullopt;
        }
        if (*name == "cohort" || *name == "seed" || *name == "ads") {
            args.push_back("--" + *name);
            args.push_back(*value);
        } else if (*name == "analytics" || *name == "portraits") {
            args.push_back("--" + *name + "-url");
            args.push_back(*value);
        } else if (*name == "autoplay") {
            args.push_back("--headless");
            args.push_back("--autoplay");
            args.push_back(*value);
        } else if (*name == "development") {
            if (*value == "1" || *value == "true" || value->empty()) {
                args.push_back("--development");
            } else if (*value != "0" && *value != "false") {
                error = "?development takes 1 or 0, not \"" + *value + "\"";
                return std::nullopt;
            }
        } else {
            ignored.push_back(*name);
        }
    }
    return args;
}

}  // namespace platform::web
