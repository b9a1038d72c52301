/*
 * Posts batches of analytics events to a gateway as one JSON array and tells the caller through a
 * completion whether the batch was accepted. SendEvents copies the settings under mutex_, fetches
 * the HTTP client, which is made on first use, and leaves the rest to a reply callback. That
 * callback owns its events, completion and logger and shares the Reachability, and it does not
 * touch the AnalyticsApi itself. The proxy and gateway URL shape the default client only when it
 * is made, so they belong before the first send.
 */
#include "analytics/analytics_api.h"

#include <exception>
#include <stdexcept>

#include "analytics/analytics_log.h"
#include "analytics/http_status_name.h"
#include "analytics/zarnik_web_proxy.h"
#include "engine/net/http_client.h"

namespace analytics {
namespace {

constexpr std::string_view kHttpLoggerTag = "Analytics - HttpLogger - ";

// Joins the events as they are, so each must already be valid JSON; no events give "[]". The
// reserved size counts two brackets and one comma for each event, one more than needed: events of
// 10 and 20 bytes reserve 34 and use 33.
std::string Body(const std::vector<std::string>& events) {
    size_t size = 2 + events.size();
    for (const std::string& e : events)
        size += e.size();
    std::string body;
    body.reserve(size);
    body.push_back('[');
    for (size_t i = 0; i < events.size(); ++i) {
        if (i > 0) body.push_back(',');
        body += events[i];
    }
    body.push_back(']');
    return body;
}

std::string TextForm(const engine::net::HttpResponse& response) {
    return "StatusCode: " + std::to_string(response.status) + ", ReasonPhrase: '" +
           response.reason + "'";
}

}  // namespace

// A gateway that is down fails every batch of every pass: one warning says so, one says when it
// is back, and the rest stay out of the log. It is back once a run of batches has gone through,
// so one that refuses a share of them is not two warnings for each refusal.
struct AnalyticsApi::Reachability {
    explicit Reachability(int sendsToBeBack) : acceptedToBeBack(sendsToBeBack) {}

    // A failure also breaks a run of accepted sends, so the count towards being back starts again
    // at zero. The lock is held while logging, which keeps the messages in the order of the
    // changes.
    void NoteFailure(const std::string& message) {
        std::lock_guard lock(mutex);
        ++failedSends;
        acceptedInARow = 0;
        if (!failing) {
            failing = true;
            AnalyticsLog::LogW(TAG, message);
        } else {
            AnalyticsLog::Log(TAG, message);
        }
    }
    void NoteSuccess() {
        std::lock_guard lock(mutex);
        // While nothing is failing the count is not even raised. With acceptedToBeBack at 3, two
        // accepted sends after an outage return here and the third logs the return.
        if (!failing || ++acceptedInARow < acceptedToBeBack) return;
        AnalyticsLog::LogW(TAG, "The gateway accepts events again, after " +
                                    std::to_string(failedSends) + " failed send(s)");
        failing = false;
        failedSends = 0;
        acceptedInARow = 0;
    }

    const int acceptedToBeBack;
    std::mutex mutex;
    bool failing = false;
    int failedSends = 0;
    int acceptedInARow = 0;
};

// Reachability is held by a shared pointer because reply callbacks hold it too and may outlast
// this object.
AnalyticsApi::AnalyticsApi(const AnalyticsLimits& limits)
    : requestTimeout_(limits.requestTimeout),
      maxReplyBytes_(limits.maxReplyBytes),
      reachability_(std::make_shared<Reachability>(limits.sendsAcceptedToBeBack)) {}
AnalyticsApi::~AnalyticsApi() = default;

void AnalyticsApi::SetAnalyticsGatewayUrl(std::optional<std::string> url) {
    // An empty URL counts as none, so SendEvents needs only one test.
    if (url && url->empty()) url.reset();
    std::lock_guard lock(mutex_);
    gatewayUrl_ = std::move(url);
}

std::optional<std::string> AnalyticsApi::AnalyticsGatewayUrl() const {
    std::lock_guard lock(mutex_);
    return gatewayUrl_;
}

void AnalyticsApi::SetProxyServer(std::optional<std::string> server) {
    if (server && server->empty()) server.reset();
    std::lock_guard lock(mutex_);
    proxyServer_ = std::move(server);
}

std::optional<std::string> AnalyticsApi::ProxyServer() const {
    std::lock_guard lock(mutex_);
    return proxyServer_;
}

// Replaces the client for later sends; a null pointer makes the next send build the default one.
void AnalyticsApi::SetHttpClient(std::shared_ptr<engine::net::HttpClient> httpClient) {
    std::lock_guard lock(mutex_);
    client_ = std::move(httpClient);
}

std::shared_ptr<engine::net::HttpClient> AnalyticsApi::DefaultZarnikAnalyticsHttpClient() {
    std::lock_guard lock(mutex_);
    if (!client_) {
        engine::net::HttpClientOptions options;
        options.timeout = requestTimeout_;
        options.maxBodyBytes = maxReplyBytes_;
        // Reads the fields directly: mutex_ is already held, and the public getters would lock it
        // a second time.
        if (proxyServer_)
            options.proxy = ZarnikWebProxy(*proxyServer_).GetProxy(gatewayUrl_.value_or(""));
        client_ = std::make_shared<engine::net::HttpClient>(std::move(options));
    }
    return client_;
}

void AnalyticsApi::SetEventLogger(std::shared_ptr<AnalyticsEventLogger> eventLogger) {
    std::lock_guard lock(mutex_);
    eventLogger_ = std::move(eventLogger);
}

void AnalyticsApi::SendEvents(std::vector<std::string> events, Completion complete) {
    // Taken now because the events are moved into the callback below, as is the body built from
    // them.
    size_t count = events.size();
    AnalyticsLog::Log(TAG, "Send ", count, " event(s)");
    std::optional<std::string> url = AnalyticsGatewayUrl();
    std::shared_ptr<AnalyticsEventLogger> eventLogger;
    {
        // A copy, so that the logger is called without mutex_ held and a later SetEventLogger does
        // not affect this send.
        std::lock_guard lock(mutex_);
        eventLogger = eventLogger_;
    }
    // Without a URL the send fails at once, and the completion runs before SendEvents returns.
    if (!url) {
        reachability_->NoteFailure("Error when sending events: no gateway URL is set");
        if (eventLogger) eventLogger->LogEventsSentError(events, "no gateway URL is set");
        complete(false);
        return;
    }
    std::string body = Body(events);
    AnalyticsLog::Log(kHttpLoggerTag, "Request: POST ", *url, " \nBody: ", body);
    auto client = DefaultZarnikAnalyticsHttpClient();
    client->PostAsync(
        *url, std::move(body), {"Content-Type: application/json; charset=utf-8"},
        [events = std::move(events), complete = std::move(complete),
         eventLogger = std::move(eventLogger), count,
         reachability = reachability_](engine::net::HttpResponse response) {
            // The retry is scheduled before the debug log hears of the failure.
            auto failed = [&](const std::string& error) {
                // A completion that throws must not keep the event logger from hearing of the
                // failure.
                try {
                    complete(false);
                } catch (const std::exception& e) {
                    AnalyticsLog::CustomLoggerReportE(e);
                }
                if (eventLogger) eventLogger->LogEventsSentError(events, error);
            };
            // A reply longer than the cap was cut once its status had arrived, which is all
            // that counts.
            bool statusArrived = response.overLimit && response.status != 0;
            // A cut reply with a status goes on and is judged by that status; with status 0
            // nothing usable arrived.
            if (!response.Completed() && !statusArrived) {
                // No connection, time-out or a dropped connection: an HTTP request error, which
                // is not a crash and is not reported as one.
                reachability->NoteFailure("Error when sending events: " + response.error);
                failed(response.error);
                return;
            }
            AnalyticsLog::Log(TAG, "Response: ", TextForm(response));
            AnalyticsLog::Log(kHttpLoggerTag, "Response: ", TextForm(response),
                              " \nBody: ", response.body);
            bool succeeded = response.status >= 200 && response.status <= 299;
            try {
                // If this throws, failed calls the completion again with false, so a completion
                // must bear a second call even after true. Such a send counts neither as a success
                // nor as a failure for the reachability.
                complete(succeeded);
            } catch (const std::exception& e) {
                // The completion's own failure (a file that cannot be deleted): it has logged it.
                AnalyticsLog::CustomLoggerReportE(e);
                failed(e.what());
                return;
            }
            if (succeeded) {
                reachability->NoteSuccess();
                AnalyticsLog::Log(TAG, "Successfully pushed ", count, " events");
                if (eventLogger) eventLogger->LogEventsSentSuccessfully(events);
            } else {
                reachability->NoteFailure("Error when sending events: " +
                                          HttpStatusName(response.status) + " " + response.reason);
                if (eventLogger) {
                    // The gateway's own words say more than the reason phrase, which stands in
                    // when the body is empty.
                    eventLogger->LogEventsSentError(
                        events, response.body.empty() ? response.reason : response.body);
                }
            }
        });
}

}  // namespace analytics
