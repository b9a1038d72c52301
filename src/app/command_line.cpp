/*
 * Turns the argument list into a CommandLine record in one pass, then checks the options against
 * each other. Parse starts from the struct's defaults, reads an optional leading subcommand and
 * lets each option fill its field, so a repeated option keeps its last value. The first problem
 * found sets error and returns nothing, so the caller never receives a half-filled record. Checks
 * that involve two options wait until the loop is over, which lets the pair come in either order.
 */
#include "app/command_line.h"

#include <utility>

#include "app/parse_number.h"
#include "engine/net/http_url.h"

// The adjacent literals join into one static string, so the caller has nothing to free. The text
// is kept by hand: an option added to Parse appears here only when it is written in as well.
const char* CommandLine::Usage() {
    return "usage: hoopdrop [options]\n"
           "       hoopdrop prefs [--data-dir DIR]\n"
           "\n"
           "Tap (click, touch or space) to cut the rope and drop the ball through the hoop.\n"
           "\n"
           "options:\n"
           "  --help               show this help and exit\n"
           "  --version            show the version and exit\n"
           "  --data-dir DIR       keep preferences and event files in DIR\n"
           "                       (default: $XDG_DATA_HOME/hoopdrop or ~/.local/share/hoopdrop)\n"
           "  --assets-dir DIR     read the game data from DIR (else $HOOPDROP_ASSETS, else\n"
           "                       ../share/hoopdrop or ../assets beside the program)\n"
           "  --cohort NAME        play as a member of the test cohort NAME\n"
           "  --seed N             seed the game's random source (reproducible rounds)\n"
           "  --headless           no window: fixed 1/60 s frames as fast as possible\n"
           "  --frames N           stop after N frames\n"
           "  --realtime           with --headless, pace frames at the target frame rate\n"
           "  --screenshot FILE    render offscreen and write the last frame (default 30\n"
           "                       frames) to FILE as PNG\n"
           "  --analytics-url URL  post analytics events to URL (else $HOOPDROP_ANALYTICS_URL)\n"
           "  --portraits-url URL  download opponents' portraits from URL (else\n"
           "                       $HOOPDROP_PORTRAITS_URL; default none: no portraits)\n"
           "  --development        behave as a development build (developer overlays)\n"
           "  --autoplay N         with --headless, a bot plays N rounds and prints their scores\n"
           "  --ads on|off         with off, no advert is ever shown or offered\n"
           "  --script FILE        play scripted input: lines FRAME tap, FRAME click X Y\n"
           "                       (window pixels, top left), FRAME key space, FRAME shot\n"
           "                       PATH.png\n"
           "\n"
           "prefs prints every stored preference: key, type and value, tab separated.\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    CommandLine line;
    size_t i = 0;
    // The subcommand counts only as the first argument; later on, unless it is the value of an
    // option, the word ends in the unknown option error. Starting i at 1 keeps the loop from
    // reading it as an option.
    if (!args.empty() && args[0] == "prefs") {
        line.command = Command::Prefs;
        i = 1;
    }
    // Moves i onto the value, and the loop's own ++i then steps past it. With the arguments --seed
    // 7, i goes from 0 to 1 here and to 2 for the next turn. An option in last place has no value,
    // so error is set and the caller must return.
    auto value = [&](const std::string& option) -> std::optional<std::string> {
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return std::nullopt;
        }
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        // A reference to the element, so arg still names the option after value() has moved i.
        const std::string& arg = args[i];
        bool prefsOption = arg == "--data-dir" || arg == "--help";
        if (line.command == Command::Prefs && !prefsOption) {
            error = "unknown option for prefs: " + arg;
            return std::nullopt;
        }
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option later in the list still gives an error, and a later
            // --version replaces this command.
            line.command = Command::Help;
        } else if (arg == "--version") {
            line.command = Command::Version;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--realtime") {
            line.realtime = true;
        } else if (arg == "--development") {
            line.development = true;
        } else if (arg == "--assets-dir") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            line.assetsDir = *text;
        } else if (arg == "--data-dir" || arg == "--cohort" || arg == "--analytics-url" ||
                   arg == "--portraits-url" || arg == "--screenshot" || arg == "--seed" ||
                   arg == "--frames" || arg == "--ads" || arg == "--script" ||
                   arg == "--autoplay") {
            auto text = value(arg);
            if (!text) return std::nullopt;
            if (arg == "--data-dir") {
                line.dataDir = *text;
            } else if (arg == "--cohort") {
                line.cohort = *text;
            } else if (arg == "--analytics-url" || arg == "--portraits-url") {
                // Both addresses are checked before anything is started; arg in the message tells
                // which of the two options was wrong.
                if (!engine::net::IsHttpUrl(*text)) {
                    error = arg + ": '" + *text + "' is not an http:// or https:// URL with a host";
                    return std::nullopt;
                }
                if (arg == "--analytics-url") {
                    line.analyticsUrl = *text;
                } else {
                    line.portraitsUrl = *text;
                }
            } else if (arg == "--screenshot") {
                line.screenshot = *text;
            } else if (arg == "--autoplay") {
                // Zero is refused because autoplayRounds == 0 means that a person plays. The
                // number is parsed straight into the record, which is dropped when this fails.
                if (!ParseNumber(*text, line.autoplayRounds) || line.autoplayRounds < 1) {
                    error = "--autoplay needs a positive whole number, not \"" + *text + "\"";
                    return std::nullopt;
                }
            } else if (arg == "--script") {
                line.script = *text;
            } else if (arg == "--ads") {
                if (*text != "on" && *text != "off") {
                    error = "--ads takes on or off, not \"" + *text + "\"";
                    return std::nullopt;
                }
                line.adsEnabled = *text == "on";
            } else if (arg == "--seed") {
                // Parsed into a local because the field is an optional: seed 0 is a real seed and
                // stays distinct from no seed given.
                uint64_t seed = 0;
                if (!ParseNumber(*text, seed)) {
                    error = "--seed needs a whole number, not \"" + *text + "\"";
                    return std::nullopt;
                }
                line.seed = seed;
            } else {
                // Accepting only 1 or more keeps a given count apart from the default -1, and the
                // check against --autoplay below relies on frames > 0 meaning that the option was
                // used.
                int frames = 0;
                if (!ParseNumber(*text, frames) || frames < 1) {
                    error = "--frames needs a positive whole number, not \"" + *text + "\"";
                    return std::nullopt;
                }
                line.frames = frames;
            }
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    // From here on the whole list has been read, so --realtime --headless and --headless
    // --realtime both pass.
    if (line.realtime && !line.headless) {
        error = "--realtime needs --headless";
        return std::nullopt;
    }
    if (line.autoplayRounds > 0 && !line.headless) {
        error = "--autoplay needs --headless";
        return std::nullopt;
    }
    // The bot plays whole rounds as fast as it can and gives its own taps.
    const std::pair<bool, const char*> notWithAutoplay[] = {{line.frames > 0, "--frames"},
                                                            {line.realtime, "--realtime"},
                                                            {line.script.has_value(), "--script"}};
    // The first match in table order is the one reported: --headless --autoplay 3 --script a.txt
    // --frames 60 names --frames, although --script was typed earlier.
    for (auto [given, option] : notWithAutoplay) {
        if (line.autoplayRounds > 0 && given) {
            error = std::string(option) +
                    " cannot be combined with --autoplay (the bot plays whole rounds, as fast as "
                    "it can, with its own taps)";
            return std::nullopt;
        }
    }
    // This also rules out --screenshot with --autoplay, since autoplay has already been required
    // to come with --headless.
    if (line.screenshot && line.headless) {
        error = "--screenshot renders a frame: it cannot be combined with --headless";
        return std::nullopt;
    }
    return line;
}
