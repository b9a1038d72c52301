#include "profiles/fake_profiles_manager.h"

#include <future>

#include "analytics/task_pool.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "profiles/bot_names.h"

namespace {

// Bodies of failed requests go to the log; keep a hostile or binary answer from flooding it.
constexpr size_t kLoggedBodyLimit = 200;

std::string LoggedBody(const std::string& body) {
    std::string shown = body.substr(0, kLoggedBodyLimit);
    for (char& c : shown) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = ' ';
    }
    return body.size() > kLoggedBodyLimit ? shown + "..." : shown;
}

// Shared by every manager so that destroying one never waits for its downloads; a download
// under way keeps its client alive and ends within the client's time-out.
analytics::TaskPool& DownloadPool() {
    static analytics::TaskPool pool(4);
    return pool;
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
    profile->pseudo = BotNames::GetName(profile->ID + 100 * profile->gender);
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

engine::Routine FakeProfilesManager::ImageRequest(std::string url,
                                                  std::shared_ptr<PlayerProfile> profile,
                                                  ImageCallback callback) {
    auto response = std::make_shared<engine::net::HttpResponse>();
    std::shared_ptr<engine::net::HttpClient> client = Client();
    std::future<void> finished =
        DownloadPool().Run([client, url, response] { *response = client->Get(url); });
    co_await engine::WaitUntil([&finished] {
        return finished.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (response->Completed() && (response->status < 200 || response->status >= 300)) {
        response->error = "HTTP " + std::to_string(response->status) +
                          (response->reason.empty() ? "" : " " + response->reason);
    }
    callback(*response, profile);
}

std::shared_ptr<engine::net::HttpClient> FakeProfilesManager::Client() {
    if (!client_) {
        engine::net::HttpClientOptions options;
        options.timeout = editorReferences.downloadTimeout;
        options.maxBodyBytes = editorReferences.limits.maxBytes;
        client_ = std::make_shared<engine::net::HttpClient>(options);
    }
    return client_;
}
