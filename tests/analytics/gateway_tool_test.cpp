// The hoopdrop-gateway tool, run as its own process on loopback.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "analytics/analytics_test_support.h"
#include "engine/net/http_client.h"

namespace {

using namespace analytics_test;

// execv takes this path as it stands, with no search of PATH.
const std::string kTool = std::string(HOOPDROP_BINARY_DIR) + "/hoopdrop-gateway";

// Starts the tool with its standard error on a pipe; Url() waits for its "listening" line.
class GatewayProcess {
public:
    explicit GatewayProcess(std::vector<std::string> args) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        pid_ = fork();
        // The child points its standard error at the pipe before it becomes the tool, so the
        // tool's messages arrive at ReadLine.
        if (pid_ == 0) {
            dup2(fds[1], STDERR_FILENO);
            close(fds[0]);
            args.insert(args.begin(), kTool);
            // These pointers lead into the strings of args, so args must not change once they are
            // taken. execv finds the end of the list by its null pointer.
            std::vector<char*> argv;
            for (std::string& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test program.
            _exit(127);
        }
        // The parent must give up its copy of the write end, or a read after the tool has ended
        // would wait forever instead of seeing the end of the stream.
        close(fds[1]);
        err_ = fds[0];
    }
    // Ends and collects the tool when a test did not call Stop or Wait. The check of pid_ is
    // needed: Wait leaves it at -1, and kill with -1 signals every process it may reach.
    ~GatewayProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(err_);
    }
    // Blocks until a newline or the end of the stream, and at the end returns what it has, perhaps
    // nothing. Reading one byte at a time leaves the following lines in the pipe for the next
    // call.
    std::string ReadLine() {
        std::string line;
        char c;
        while (read(err_, &c, 1) == 1 && c != '\n')
            line.push_back(c);
        return line;
    }
    // Uses up a line of the pipe, so a test calls it once, before its other reads. With --port 0
    // the test learns the address only from here.
    std::string Url() {
        std::string line = ReadLine();
        constexpr std::string_view marker = "listening on ";
        size_t at = line.find(marker);
        EXPECT_NE(at, std::string::npos) << line;
        return at == std::string::npos ? "" : line.substr(at + marker.size());
    }
    // Stops it as a person would (Ctrl-C); the exit status.
    int Stop() {
        kill(pid_, SIGINT);
        return Wait();
    }
    // Gives -1 when a signal killed the tool, so a 0 from Stop means that it caught SIGINT and
    // left normally.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int err_ = -1;
};

class GatewayToolTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a tool that was not built
        // gives this one message.
        ASSERT_TRUE(fs::exists(kTool)) << "build the hoopdrop-gateway tool first: " << kTool;
    }
    long Post(const std::string& url, const std::string& body) {
        return client_.Post(url, body, {"Content-Type: application/json"}).status;
    }
    engine::net::HttpClient client_;
    // The fixture's members outlive a GatewayProcess local to a test body, so the tool has ended
    // before the folder object is destroyed.
    TempFolder folder_;
};

TEST_F(GatewayToolTest, AcceptsArraysOfObjectsAndWritesOneEventPerLine) {
    fs::path out = folder_.Path() / "events.jsonl";
    GatewayProcess gateway({"--port", "0", "--out", out.string()});
    std::string url = gateway.Url();
    EXPECT_EQ(Post(url, R"([{"id":"a","n":1},{"id":"b"}])"), 200);
    struct Case {
        const char* body;
    };
    // A batch is refused as a whole. The id a beside the 2 was accepted before, yet the summary
    // below counts no duplicate, so its events were not looked at one by one.
    for (const Case& c : {Case{R"({"id":"a"})"}, Case{R"([{"id":"a"},2])"}, Case{"[{"}, Case{""}}) {
        EXPECT_EQ(Post(url, c.body), 400) << c.body;
    }
    // An empty array is a good batch without events, hence two accepted batches with two events in
    // all.
    EXPECT_EQ(Post(url, "[]"), 200);
    EXPECT_EQ(gateway.Stop(), 0);
    // The pipe keeps what was written before the tool ended, so the summary can be read after
    // Stop. It is the next line after the address, so the refusals wrote no lines of their own.
    EXPECT_EQ(gateway.ReadLine(),
              "hoopdrop-gateway: accepted 2 batches (2 events, 0 duplicates "
              "dropped), failed 0, refused 4");
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "{\"id\":\"a\",\"n\":1}\n{\"id\":\"b\"}\n");
}

TEST_F(GatewayToolTest, FailsTheGivenShareOfBatches) {
    // A share of 1 takes chance out of the result. The batch itself is well formed, so the answer
    // is 500 and not 400.
    GatewayProcess gateway(
        {"--port", "0", "--fail-rate", "1", "--out", (folder_.Path() / "none.jsonl").string()});
    EXPECT_EQ(Post(gateway.Url(), R"([{"id":"a"}])"), 500);
}

// A retried batch whose first answer was lost, and a gateway restarted on the same file: each
// id is written once, events without an id always.
TEST_F(GatewayToolTest, DropsEventsWhoseIdWasAlreadyAccepted) {
    fs::path out = folder_.Path() / "events.jsonl";
    // The temporary stream is closed at the end of this statement, so the tool finds both lines
    // when it starts. It has to learn the id from the first and get past the second.
    std::ofstream(out) << "{\"id\":\"a\"}\nnot json\n";
    GatewayProcess gateway({"--port", "0", "--out", out.string()});
    std::string url = gateway.Url();
    // The a is known from the file and the second b repeats the one before it, so two of five are
    // dropped. The event without an id and the one whose id is a number are kept.
    EXPECT_EQ(Post(url, R"([{"id":"a"},{"id":"b"},{"id":"b"},{"n":1},{"id":7}])"), 200);
    EXPECT_EQ(gateway.ReadLine(), "hoopdrop-gateway: dropped 2 of 5 events as duplicates");
    EXPECT_EQ(Post(url, R"([{"id":"b"},{"n":1},{"id":"c"}])"), 200);
    EXPECT_EQ(gateway.ReadLine(), "hoopdrop-gateway: dropped 1 of 3 events as duplicates");
    EXPECT_EQ(gateway.Stop(), 0);
    // Three events of the first batch and two of the second make 5, two and one dropped make 3;
    // the lines that were in the file beforehand are not counted.
    EXPECT_EQ(gateway.ReadLine(),
              "hoopdrop-gateway: accepted 2 batches (5 events, 3 duplicates "
              "dropped), failed 0, refused 0");
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all,
              "{\"id\":\"a\"}\nnot json\n{\"id\":\"b\"}\n{\"n\":1}\n{\"id\":7}\n"
              "{\"n\":1}\n{\"id\":\"c\"}\n");
}

// What a browser sends and reads: the preflight of a JSON POST, then the POST itself.
struct PageAnswer {
    int status = 0;
    httplib::Headers headers;
    // The text for a missing header differs from an empty value, so a test can expect the absence
    // like any other value.
    std::string Header(const char* name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "(none)" : it->second;
    }
};

PageAnswer Preflight(const std::string& url, const std::string& origin) {
    httplib::Client client(url.substr(0, url.find('/', 7)));
    auto res =
        client.Options("/push-analytics", {{"Origin", origin},
                                           {"Access-Control-Request-Method", "POST"},
                                           {"Access-Control-Request-Headers", "content-type"}});
    // Without any answer the status stays 0, so the caller's check of the status fails instead of
    // reading a result that is not there.
    return res ? PageAnswer{res->status, res->headers} : PageAnswer{};
}

PageAnswer PagePost(const std::string& url, const std::string& origin, const std::string& body) {
    httplib::Client client(url.substr(0, url.find('/', 7)));
    httplib::Headers headers;
    // An empty origin means a client that is not a page: the header is left out, not sent empty.
    if (!origin.empty()) headers.emplace("Origin", origin);
    auto res = client.Post("/push-analytics", headers, body, "application/json");
    return res ? PageAnswer{res->status, res->headers} : PageAnswer{};
}

TEST_F(GatewayToolTest, AnswersPagesOfAnyOriginByDefault) {
    GatewayProcess gateway(
        {"--port", "0", "--fail-rate", "1", "--out", (folder_.Path() / "none.jsonl").string()});
    std::string url = gateway.Url();
    PageAnswer preflight = Preflight(url, "http://127.0.0.1:8080");
    // The fail rate of 1 does not touch the preflight; only the POST gets the 500.
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Methods"), "POST, OPTIONS");
    EXPECT_EQ(preflight.Header("Access-Control-Allow-Headers"), "Content-Type");
    // A failure is readable by the page too, so it knows to retry.
    PageAnswer post = PagePost(url, "http://127.0.0.1:8080", R"([{"id":"a"}])");
    EXPECT_EQ(post.status, 500);
    EXPECT_EQ(post.Header("Access-Control-Allow-Origin"), "*");
}

TEST_F(GatewayToolTest, ServesOnlyTheConfiguredOrigins) {
    fs::path out = folder_.Path() / "events.jsonl";
    GatewayProcess gateway({"--port", "0", "--out", out.string(), "--allow-origin",
                            "https://play.example", "--allow-origin", "http://127.0.0.1:8080"});
    std::string url = gateway.Url();
    PageAnswer allowed = Preflight(url, "http://127.0.0.1:8080");
    EXPECT_EQ(allowed.status, 204);
    EXPECT_EQ(allowed.Header("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
    // The answer names the origin that asked, so Vary tells caches not to reuse it for another
    // one.
    EXPECT_EQ(allowed.Header("Vary"), "Origin");
    struct Case {
        std::string origin;
        int status;
        std::string allowOrigin;
    };
    for (const Case& c : {Case{"https://play.example", 200, "https://play.example"},
                          Case{"http://127.0.0.1:9090", 403, "(none)"}, Case{"", 200, "(none)"}}) {
        // The event carries its origin, so the file shows at the end which posts got through.
        PageAnswer post = PagePost(url, c.origin, R"([{"n":")" + c.origin + "\"}]");
        EXPECT_EQ(post.status, c.status) << c.origin;
        EXPECT_EQ(post.Header("Access-Control-Allow-Origin"), c.allowOrigin) << c.origin;
    }
    PageAnswer foreign = Preflight(url, "https://elsewhere.example");
    EXPECT_EQ(foreign.status, 403);
    EXPECT_EQ(foreign.Header("Access-Control-Allow-Origin"), "(none)");
    EXPECT_EQ(gateway.Stop(), 0);
    // Of the two requests answered with 403 only the POST counts as refused; the foreign preflight
    // is in none of the numbers.
    EXPECT_EQ(gateway.ReadLine(),
              "hoopdrop-gateway: accepted 2 batches (2 events, 0 duplicates "
              "dropped), failed 0, refused 1");
    std::ifstream in(out);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "{\"n\":\"https://play.example\"}\n{\"n\":\"\"}\n");
}

TEST_F(GatewayToolTest, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    for (const Case& c : {Case{{}, "--port is required"},
                          Case{{"--port", "http"}, "--port: 'http' is not a port number"},
                          Case{{"--port", "0", "--fail-rate", "2"}, "--fail-rate: '2' is not"},
                          Case{{"--port", "0", "--allow-origin", "http://a.test/"},
                               "--allow-origin: 'http://a.test/' is not an origin"},
                          Case{{"--port", "0", "--color"}, "unknown argument '--color'"}}) {
        GatewayProcess gateway(c.args);
        EXPECT_NE(gateway.ReadLine().find(c.message), std::string::npos) << c.message;
        // Wait and not Stop: the tool has to end by itself, and its status 1 differs from the 127
        // of a failed execv.
        EXPECT_EQ(gateway.Wait(), 1);
    }
}

}  // namespace
