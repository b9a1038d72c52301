// The page: the game in a phone's browser. Its address options are the command line's (see
// platform/web/page_options.h); its progress lives in /data, kept in IndexedDB.
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/screen_name.h"
#include "engine/core/engine.h"
#include "engine/core/main_thread_queue.h"
#include "engine/log/log.h"
#include "game/game_manager.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_options.h"
#include "platform/web/stb_image_decoder.h"
#include "platform/web/web_platform.h"

namespace {

/// Hands every whole line written to it to the page: the bot's round lines, then its summary.
class PageLines : public std::streambuf {
protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        if (c != '\n') {
            line_.push_back(static_cast<char>(c));
            return c;
        }
        bool summary = line_.starts_with("rounds ");
        hoopdrop_page_autoplay_line(line_.c_str(), summary ? 1 : 0);
        line_.clear();
        return c;
    }

private:
    std::string line_;
};

int Fail(const std::string& message) {
    hoopdrop_page_report(("hoopdrop: " + message).c_str());
    return 1;
}

}  // namespace

int main() {
    // No threads in a page without cross-origin isolation: the tracker's work goes to the queue.
    engine::MainThreadQueue::Get().SetThreadless(true);

    char* query = hoopdrop_page_query();
    std::string queryText = query;
    std::free(query);
    std::vector<std::string> ignored;
    std::string error;
    std::optional<std::vector<std::string>> args =
        platform::web::PageArguments(queryText, ignored, error);
    if (!args) return Fail(error);
    for (const std::string& name : ignored)
        engine::log::Warning("page option \"" + name + "\" is not the game's; it is left out");
    std::optional<CommandLine> line = CommandLine::Parse(*args, error);
    if (!line) return Fail(error);

    // Everything lives as long as the page: the browser calls the frames after main returns.
    // The bot plays in a folder of its own in memory: its rounds never touch the player's
    // progress, and two runs with one seed print the same lines.
    const char* dataDir = line->autoplayRounds > 0 ? "/bot-data" : "/data";
    static GameSetup setup;
    try {
        setup = GameSetup::Load(*line, "/assets", dataDir);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    static engine::Engine engine(setup.engineSettings);
    engine.SetImageDecoder(platform::web::DecodeImageBytes);
    setup.Start(engine);
    engine.GetScene().Load();

    platform::web::WebOptions options;
    options.describe = [] {
        platform::web::PageState state;
        state.screen = CurrentScreenName();
        if (GameManager* game = GameManager::instance.Get()) {
            state.score = game->Score();
            state.best = game->BestScore();
        }
        return state;
    };
    if (line->autoplayRounds > 0) {
        static PageLines lines;
        static std::ostream out(&lines);
        static AutoplayRun run(engine, line->autoplayRounds, out);
        // As many bot frames as fit in a display frame, so the page's speed can be compared
        // with the desktop's headless bot; the last one is drawn.
        options.step = [](double) {
            auto start = std::chrono::steady_clock::now();
            while (run.StepFrame()) {
                if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(10)) break;
            }
        };
    }
    return platform::web::Run(engine, std::move(options));
}
