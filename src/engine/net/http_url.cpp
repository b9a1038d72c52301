/*
 * Checks http and https URLs by hand, without decoding or changing them. IsHttpUrl takes off the
 * scheme, cuts out the authority before the path, query or fragment, and has the helpers check
 * host, port and forbidden bytes. ResolveUrlSetting applies that check to a configured value and
 * throws rather than pass a bad one on.
 */
#include "engine/net/http_url.h"

#include <stdexcept>

#include "engine/core/setting.h"

namespace engine::net {
namespace {

bool HasSpaceOrControl(std::string_view text) {
    for (char c : text) {
        // The cast matters where char is signed: bytes from 0x80 up would be negative there and
        // count as control characters, refusing UTF-8 text.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return true;
    }
    return false;
}

// prefix must be in lower case, since only text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsPort(std::string_view digits) {
    // At most five digits keep the sum small (99999 at worst). Leading zeros count as digits, so
    // 00080 passes as 80 and 000080 does not.
    if (digits.empty() || digits.size() > 5) return false;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

// host, [v6 address] or either followed by :port; user information before an '@' is skipped.
bool IsAuthority(std::string_view authority) {
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view afterHost;
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = authority.substr(1, close - 1);
        if (host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos) {
            return false;
        }
        afterHost = authority.substr(close + 1);
    } else {
        // An IPv6 address without brackets fails: fe80::1 splits into the host fe80 and the port
        // text ":1", which is not all digits.
        size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        if (host.find_first_of("[]") != std::string_view::npos) return false;
        if (colon != std::string_view::npos) afterHost = authority.substr(colon);
    }
    if (host.empty()) return false;
    return afterHost.empty() || (afterHost.front() == ':' && IsPort(afterHost.substr(1)));
}

}  // namespace

bool IsHttpUrl(std::string_view url) {
    size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    std::string_view rest = url.substr(schemeEnd);
    // Cutting here keeps an '@' or ':' in a path or query out of the host check.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return schemeEnd != 0 && IsAuthority(authority) && !HasSpaceOrControl(url);
}

std::optional<std::string> ResolveUrlSetting(std::optional<std::string_view> cliValue,
                                             std::string_view option, const char* variable) {
    std::optional<SettingValue> setting = ReadSetting(cliValue, option, variable);
    if (!setting) return std::nullopt;
    if (!IsHttpUrl(setting->value)) {
        throw std::invalid_argument(setting->source + ": '" + setting->value +
                                    "' is not an http:// or https:// URL with a host");
    }
    return std::move(setting->value);
}

}  // namespace engine::net
