/*
 * Runs portrait downloads end to end against an HTTP server on the local machine.
 * FakeProfilesManager::GenerateProfile returns a profile at once and the picture follows while
 * frames are stepped, so the tests poll with StepUntil. The first part of the URL path selects how
 * PortraitServer behaves, which lets one route stand for a good answer and for each kind of
 * failure. The remaining tests destroy the image or the manager while a download is pending, or
 * set no address at all.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/render/sprite_library.h"
#include "engine/ui/image.h"
#include "platform/sdl/rgba_image.h"
#include "portrait_test_images.h"
#include "profiles/bot_names.h"
#include "profiles/fake_profiles_manager.h"
#include "support/engine_fixture.h"
#include "util/log_capture.h"

namespace {

// Serves portraits under /<mode>/api/portraits/med/...: "png" answers an image, "text" an HTML
// page, "big" an oversized image, "broken" a PNG whose pixels do not decode, "missing" a 404
// and "hang" nothing until the server stops.
class PortraitServer {
public:
    PortraitServer() {
        server_.Get(R"(/(\w+)/api/portraits/med/(women|men)/(\d+)\.jpg)",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        // Counted before any answer is made, so a request that hangs is counted
                        // too. The handler runs on a server thread while the test reads the
                        // counter, hence the atomic.
                        ++requests_;
                        std::string mode = req.matches[1];
                        if (mode == "png") res.set_content(portrait_test::Png(8, 8), "image/png");
                        if (mode == "text") res.set_content("<html>hello</html>", "text/html");
                        if (mode == "broken") {
                            res.set_content(portrait_test::PngWithBrokenPixels(8, 8), "image/png");
                        }
                        if (mode == "big") {
                            // A valid 332-byte PNG with 4096 bytes appended: only the 1024-byte
                            // limit from SetUp gives a reason to refuse it.
                            res.set_content(portrait_test::Png(8, 8) + std::string(4096, 'x'),
                                            "image/png");
                        }
                        if (mode == "missing") {
                            res.status = 404;
                            res.set_content("no such portrait", "text/plain");
                        }
                        if (mode == "hang") {
                            std::unique_lock lock(mutex_);
                            // The predicate covers both a stop that came before the wait and
                            // spurious wake-ups.
                            stop_.wait(lock, [this] { return stopping_; });
                        }
                    });
        // Binding before the thread starts means port_ is known, and never written again, once
        // other threads run.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Holds the constructor back until the server runs, so addresses from Base() are usable as
        // soon as it returns.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The order matters: hanging handlers are released first, because the listening thread waits
    // for its workers before it ends, and join() would otherwise block forever.
    ~PortraitServer() {
        {
            // The lock ends with this block, before the notify, so a woken handler can take the
            // mutex at once.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string Base(const std::string& mode) const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/" + mode;
    }
    int Requests() const { return requests_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    // Guarded by mutex_.
    bool stopping_ = false;
};

class PortraitDownloadTest : public EngineTest {
protected:
    void SetUp() override {
        BotNames::Load(std::string(HOOPDROP_ASSETS_DIR) + "/bot_names.txt");
        GetEngine().SetImageDecoder(platform::sdl::DecodeImageFile);
        manager_ = GetScene().CreateObject("profiles")->AddComponent<FakeProfilesManager>();
        // Short, so that the "hang" case fails by timeout without slowing the run.
        manager_->editorReferences.downloadTimeout = std::chrono::milliseconds(300);
        // Leaves room for the 332-byte picture of the "png" mode.
        manager_->editorReferences.limits.maxBytes = 1024;
        image_ = GetScene().CreateObject("portrait")->AddComponent<engine::Image>();
        // A known picture to start from: finding it still in place shows that a failed download
        // changed nothing.
        previous_ = engine::SpriteLibrary::Default().Get("circle");
        image_->SetSprite(previous_);
    }
    void TearDown() override {
        manager_ = nullptr;
        EngineTest::TearDown();
    }

    // Steps frames until the condition holds; the bound only keeps a broken build from hanging.
    bool StepUntil(const std::function<bool()>& condition) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            // Checked only after the condition has failed, so a condition that already holds
            // returns true without stepping a frame.
            if (std::chrono::steady_clock::now() > giveUp) return false;
            StepFrames(1);
            // Gives the server and the download real time to progress between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Each test has its own fixture and so its own server, and Requests() starts from zero.
    PortraitServer server_;
    // Both pointers refer to components that belong to scene objects; a test that destroys the
    // object must clear its pointer.
    FakeProfilesManager* manager_ = nullptr;
    engine::Image* image_ = nullptr;
    std::shared_ptr<const engine::Sprite> previous_;
};

TEST_F(PortraitDownloadTest, AServedImageBecomesTheProfilesPortraitAndIsShown) {
    manager_->editorReferences.portraitBaseAddress = server_.Base("png");
    std::shared_ptr<PlayerProfile> profile = manager_->GenerateProfile(image_);
    // The profile is handed out before its portrait has arrived.
    EXPECT_FALSE(profile->image);
    ASSERT_TRUE(StepUntil([&] { return profile->image != nullptr; }));
    EXPECT_EQ(image_->GetSprite(), profile->image);
    EXPECT_EQ(profile->image->GetWidth(), 8);
    EXPECT_EQ(profile->image->GetPixels()[2], portrait_test::kPngColor[2]);
    EXPECT_EQ(server_.Requests(), 1);
}

TEST_F(PortraitDownloadTest, FailedDownloadsAreLoggedAndLeaveThePictureAlone) {
    struct Case {
        const char* mode;
        const char* logged;
    };
    // The text logged for a timeout is not pinned down, so "hang" asks only for a separator.
    for (const Case& c :
         {Case{"text", "not a PNG or JPEG image"},
          Case{"big", "longer than the limit of 1024 bytes"},
          Case{"broken", "cannot decode the image"},
          Case{"missing", "HTTP 404 Not Found: no such portrait"}, Case{"hang", ": "}}) {
        // A new capture for each case; otherwise the previous warning would end the wait below at
        // once.
        LogCapture log;
        manager_->editorReferences.portraitBaseAddress = server_.Base(c.mode);
        std::shared_ptr<PlayerProfile> profile = manager_->GenerateProfile(image_);
        ASSERT_TRUE(StepUntil([&] { return !log.Warnings().empty(); })) << c.mode;
        EXPECT_NE(log.Warnings().front().find(c.logged), std::string::npos)
            << c.mode << ": " << log.Warnings().front();
        EXPECT_FALSE(profile->image) << c.mode;
        EXPECT_EQ(image_->GetSprite(), previous_) << c.mode;
    }
}

TEST_F(PortraitDownloadTest, ADestroyedImageIsNotTouchedButTheProfileGetsItsPortrait) {
    manager_->editorReferences.portraitBaseAddress = server_.Base("png");
    std::shared_ptr<PlayerProfile> profile = manager_->GenerateProfile(image_);
    // Destroyed while the download is pending: the result must still reach the profile without
    // going through the image pointer given to GenerateProfile.
    GetScene().Destroy(&image_->GetGameObject());
    image_ = nullptr;
    ASSERT_TRUE(StepUntil([&] { return profile->image != nullptr; }));
}

TEST_F(PortraitDownloadTest, DestroyingTheManagerDropsItsDownloads) {
    manager_->editorReferences.portraitBaseAddress = server_.Base("hang");
    std::shared_ptr<PlayerProfile> profile = manager_->GenerateProfile(image_);
    // Waits until the request has reached the server, so the manager is destroyed with a download
    // truly under way. In "hang" mode no answer can slip in first.
    ASSERT_TRUE(StepUntil([&] { return server_.Requests() == 1; }));
    GetScene().Destroy(&manager_->GetGameObject());
    manager_ = nullptr;
    // Frames in which a late result would show itself.
    StepFrames(30);
    EXPECT_FALSE(FakeProfilesManager::Instance);
    EXPECT_FALSE(profile->image);
    EXPECT_EQ(image_->GetSprite(), previous_);
}

TEST_F(PortraitDownloadTest, WithoutABaseAddressNothingIsRequested) {
    std::shared_ptr<PlayerProfile> profile = manager_->GenerateProfile(image_);
    // No event marks "nothing happened", so a fixed number of frames gives a stray request the
    // chance to appear.
    StepFrames(30);
    EXPECT_EQ(server_.Requests(), 0);
    EXPECT_FALSE(profile->image);
    EXPECT_EQ(image_->GetSprite(), previous_);
}

}  // namespace
