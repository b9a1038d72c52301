#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace analytics {

/// The proxy used when a proxy server is set: every destination goes through
/// "http://" + server + ":8888"; no host is bypassed.
class ZarnikWebProxy {
public:
    explicit ZarnikWebProxy(std::string server) : server_(std::move(server)) {}

    std::string GetProxy(std::string_view /*destination*/) const {
        return "http://" + server_ + ":8888";
    }
    bool IsBypassed(std::string_view /*host*/) const { return false; }

private:
    std::string server_;
};

}  // namespace analytics
