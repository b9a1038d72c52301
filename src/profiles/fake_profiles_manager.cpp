/*
 * Hands out profiles at once and fills in their portraits later. GenerateProfile takes the next
 * profile, builds its portrait address and starts a routine that polls for the HTTP answer, which
 * is then decoded, stored in the profile and shown. Init should run before the first profile, so
 * that the sequence starts at a random ID instead of 0.
 */
#include "profiles/fake_profiles_manager.h"

#include <future>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "profiles/bot_names.h"

namespace {

// Bodies of failed requests go to the log; keep a hostile or binary answer from flooding it.
constexpr size_t kLoggedBodyLimit = 200;

// The limit counts bytes, so a cut may fall inside a UTF-8 character. A body of 200 bytes is shown
// whole; one of 201 gets "..." after its first 200.
std::string LoggedBody(const std::string& body) {
    std::string shown = body.substr(0, kLoggedBodyLimit);
    for (char& c : shown) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return body.size() > kLoggedBodyLimit ? shown + "..." : shown;
}

}  // namespace

void FakeProfilesManager::Awake() {
    Instance = this;
}

void FakeProfilesManager::Init() {
    _profileIndex = engine::Engine::Get().GetRandom().Range(1, 100);
}

std::shared_ptr<PlayerProfile> FakeProfilesManager::GetRandomProfile() {
    engine::Random& random = engine::Engine::Get().GetRandom();
    auto profile = std::make_shared<PlayerProfile>();
    profile->ID = _profileIndex;
    profile->gender = random.Range(0, 2);
    // IDs stay in 0..99, so ID 37 reads name 37 for a woman and 137 for a man.
    profile->pseudo = BotNames::GetName(profile->ID + 100 * profile->gender);
    // A step of 1 to 4 makes neighbouring profiles differ in ID; 98 + 4 wraps to 2.
    _profileIndex = (_profileIndex + random.Range(1, 5)) % 100;
    return profile;
}

std::string FakeProfilesManager::PortraitUrl(const PlayerProfile& profile) const {
    std::string base = editorReferences.portraitBaseAddress;
    if (base.empty()) return {};
    if (base.ends_with('/')) base.pop_back();
    return base + "/api/portraits/med/" + (profile.gender == 1 ? "men" : "women") + "/" +
           std::to_string(profile.ID) + ".jpg";
}

std::shared_ptr<PlayerProfile> FakeProfilesManager::GenerateProfile(engine::Image* image) {
    std::shared_ptr<PlayerProfile> profile = GetRandomProfile();
    std::string url = PortraitUrl(*profile);
    if (!url.empty()) DownloadImage(url, profile, image);
    return profile;
}

void FakeProfilesManager::DownloadImage(const std::string& url,
                                        const std::shared_ptr<PlayerProfile>& profile,
                                        engine::Image* image) {
    // The element may be destroyed during the download; the profile still receives its portrait
    // then.
    engine::Handle<engine::Image> target(image);
    PortraitLimits limits = editorReferences.limits;
    auto done = [target, limits](const engine::net::HttpResponse& response,
                                 const std::shared_ptr<PlayerProfile>& forProfile) {
        if (!response.Completed()) {
            engine::log::Warning(response.error + ": " + LoggedBody(response.body));
            return;
        }
        DecodedPortrait decoded = DecodePortrait(response.body, limits);
        if (!decoded.sprite) {
            engine::log::Warning("Portrait refused: " + decoded.error);
            return;
        }
        forProfile->image = decoded.sprite;
        if (engine::Image* shown = target.Get()) shown->SetSprite(decoded.sprite);
    };
    StartRoutine(ImageRequest(url, profile, done));
}

// The parameters are taken by value because the coroutine goes on using them after its caller has
// returned.
engine::Routine FakeProfilesManager::ImageRequest(std::string url,
                                                  std::shared_ptr<PlayerProfile> profile,
                                                  ImageCallback callback) {
    // The answer arrives on the client's transfer thread; the routine reads it once it is there.
    // Destroying the manager never waits for a download: one under way ends within the
    // client's time-out, and its answer is dropped.
    auto response = std::make_shared<engine::net::HttpResponse>();
    // The client's callback shares ownership of response and promise, so it can still write to
    // them after the routine is gone.
    auto arrived = std::make_shared<std::promise<void>>();
    std::future<void> finished = arrived->get_future();
    Client()->GetAsync(url, [response, arrived](engine::net::HttpResponse answer) {
        *response = std::move(answer);
        // Must follow the store into response: the routine reads it without a lock as soon as the
        // future is ready.
        arrived->set_value();
    });
    co_await engine::WaitUntil([&finished] {
        return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // A transfer that did not complete keeps its own error. Status 404 with reason "Not Found"
    // becomes "HTTP 404 Not Found".
    if (response->Completed() && (response->status < 200 || response->status >= 300)) {
        response->error = "HTTP " + std::to_string(response->status) +
                          (response->reason.empty() ? "" : " " + response->reason);
    }
    callback(*response, profile);
}

std::shared_ptr<engine::net::HttpClient> FakeProfilesManager::Client() {
    // The options are read once, when the first request creates the client, so later changes to
    // the time-out do not reach it; DownloadImage, in contrast, copies limits anew for each call.
    if (!client_) {
        engine::net::HttpClientOptions options;
        options.timeout = editorReferences.downloadTimeout;
        options.maxBodyBytes = editorReferences.limits.maxBytes;
        client_ = std::make_shared<engine::net::HttpClient>(options);
    }
    return client_;
}
