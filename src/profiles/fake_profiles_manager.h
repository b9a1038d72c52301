#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/http_client.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "profiles/player_profile.h"
#include "profiles/portrait_decoder.h"

/// Makes generated opponents: a name from BotNames and a portrait from the portrait service.
/// All calls and callbacks run on the main thread; downloads wait on a background thread.
class FakeProfilesManager : public engine::Component {
public:
    struct EditorReferences {
        /// The portrait service, e.g. "https://portraits.example"; empty means no download is
        /// ever attempted and profiles have no portrait.
        std::string portraitBaseAddress;
        std::chrono::milliseconds downloadTimeout{std::chrono::seconds(10)};
        PortraitLimits limits;
    };

    /// Called on the main thread once a request has finished, with the response and the profile
    /// it was for.
    using ImageCallback = std::function<void(const engine::net::HttpResponse& response,
                                             const std::shared_ptr<PlayerProfile>& profile)>;

    /// The component created last; reads as absent once it is destroyed.
    static inline engine::Handle<FakeProfilesManager> Instance;

    EditorReferences editorReferences;

    /// Starts the profile sequence at a random ID from 1 to 99.
    void Init();
    /// The next profile of the sequence, without portrait.
    std::shared_ptr<PlayerProfile> GetRandomProfile();
    /// The next profile at once; its portrait is downloaded in the background and, when it
    /// arrives, stored in the profile and shown in `image` if that element still exists.
    std::shared_ptr<PlayerProfile> GenerateProfile(engine::Image* image);
    /// Downloads url for profile and on success shows it in image; a failure is logged and
    /// changes nothing.
    void DownloadImage(const std::string& url, const std::shared_ptr<PlayerProfile>& profile,
                       engine::Image* image);
    /// The request routine: GETs url on a background thread and, once it has completed, calls
    /// callback on the main thread; an HTTP error status is reported as the response's error.
    engine::Routine ImageRequest(std::string url, std::shared_ptr<PlayerProfile> profile,
                                 ImageCallback callback);

    /// The address of a profile's portrait: base + "/api/portraits/med/" + "women" or "men" +
    /// "/" + ID + ".jpg"; empty when no base address is set.
    std::string PortraitUrl(const PlayerProfile& profile) const;

    int GetProfileIndex() const { return _profileIndex; }

    void Awake() override;

private:
    std::shared_ptr<engine::net::HttpClient> Client();

    int _profileIndex = 0;
    std::shared_ptr<engine::net::HttpClient> client_;
};
