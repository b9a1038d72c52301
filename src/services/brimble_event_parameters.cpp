/*
 * Answers the questions the analytics code asks about the player, the device and the session.
 * Identifiers and counts live in the preferences, device details are read from the system on
 * request, and the session exists only in memory. Touch alone starts or extends a session; the
 * getters just read, so they describe the state as of the last Touch. What cannot be found out is
 * returned as absent rather than as an empty text.
 */
#include "services/brimble_event_parameters.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "services/brimble.h"
#include "util/saturating.h"

namespace {

// A missing file, an unreadable one and a blank first line all give no value.
std::optional<std::string> ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line) || line.empty()) return std::nullopt;
    return line;
}

}  // namespace

BrimbleEventParameters::BrimbleEventParameters(engine::Prefs& prefs, int sessionRenewalSeconds)
    : prefs_(prefs), renewal_(sessionRenewalSeconds) {
    // Written once and then reused, so the identifier stays the same from one start to the next.
    if (!prefs_.HasKey(kUserIdKey)) prefs_.SetString(kUserIdKey, NewUuid());
}

std::string BrimbleEventParameters::NewUuid() {
    std::random_device device;
    // Drawn as unsigned because the standard does not allow character types in this distribution.
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (unsigned char& value : b)
        value = static_cast<unsigned char>(byte(device));
    // Keeps the low four bits and forces the high four to 4: 0xab becomes 0x4b.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    // Keeps the low six bits and sets the top two to binary 10: 0xff becomes 0xbf.
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    // 32 hexadecimal digits, 4 hyphens and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

// The limit itself still belongs to the old session: with a renewal of 60 seconds and the last
// activity at 100, a call at 160 continues it and one at 161 starts a new one. The steady clock
// keeps changes of the system time out of this.
void BrimbleEventParameters::Touch(Clock::time_point now) {
    if (!started_ || now - lastActivity_ > renewal_) {
        started_ = true;
        sessionId_ = NewUuid();
        sessionStart_ = now;
        prefs_.SetInt(kSessionCountKey, SaturatingAdd(prefs_.GetInt(kSessionCountKey), 1));
    }
    // Moved on by every call, so only silence ends a session, however long it has lasted.
    lastActivity_ = now;
}

// Measured up to the last activity, not to the present, and cut to whole seconds: 90.7 gives 90.
std::int32_t BrimbleEventParameters::GetSessionLength() const {
    if (!started_) return 0;
    auto length = std::chrono::duration_cast<std::chrono::seconds>(lastActivity_ - sessionStart_);
    return static_cast<std::int32_t>(length.count());
}

std::int32_t BrimbleEventParameters::GetSessionCount() const {
    return prefs_.GetInt(kSessionCountKey);
}

BrimbleEventParameters::Text BrimbleEventParameters::GetUserId() const {
    return prefs_.GetString(kUserIdKey);
}

BrimbleEventParameters::Text BrimbleEventParameters::GetLocale() const {
    // The first of the usual variables that is set, without its encoding ("fr_FR.UTF-8").
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset, and the search goes on.
        if (!value || !*value) continue;
        std::string locale = value;
        // Cuts at the encoding or the modifier, whichever comes first: "de_DE.UTF-8@euro" gives
        // "de_DE". Without either, the whole text stays.
        locale = locale.substr(0, locale.find_first_of(".@"));
        // These name no language, and they end the search: "C.UTF-8" in LC_ALL gives no locale
        // even if LANG has one.
        if (locale == "C" || locale == "POSIX") return std::nullopt;
        return locale;
    }
    return std::nullopt;
}

std::int32_t BrimbleEventParameters::GetAppLaunchCount() const {
    return prefs_.GetInt(kAppLaunchCountKey);
}

std::int32_t BrimbleEventParameters::GetGameCount() const {
    return prefs_.GetInt(kGameCountKey);
}

BrimbleEventParameters::Text BrimbleEventParameters::GetScreenResolution() const {
    const engine::Screen& screen = engine::Engine::Get().GetScreen();
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

BrimbleEventParameters::Text BrimbleEventParameters::GetOSVersion() const {
    utsname name{};
    if (uname(&name) != 0) return std::nullopt;
    return std::string(name.sysname) + " " + name.release;
}

BrimbleEventParameters::Text BrimbleEventParameters::GetManufacturer() const {
    return ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
}

BrimbleEventParameters::Text BrimbleEventParameters::GetModel() const {
    return ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
}

bool BrimbleEventParameters::GetAdsConsentGiven() const {
    return prefs_.GetInt(Brimble::kConsentAdsKey) == 1;
}

bool BrimbleEventParameters::GetAnalyticsConsentGiven() const {
    return prefs_.GetInt(Brimble::kConsentAnalyticsKey) == 1;
}

BrimbleEventParameters::Text BrimbleEventParameters::GetPlatform() const {
#ifdef __ANDROID__
    return "Android";
#else
    return "Linux";
#endif
}

BrimbleEventParameters::Text BrimbleEventParameters::GetCurrentLevel() const {
    if (currentLevel_.empty()) return std::nullopt;
    return currentLevel_;
}

BrimbleEventParameters::Text BrimbleEventParameters::GetFirstAppLaunchDate() const {
    if (!prefs_.HasKey(kFirstLaunchDateKey)) return std::nullopt;
    return prefs_.GetString(kFirstLaunchDateKey);
}
