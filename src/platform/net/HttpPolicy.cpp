// The rules and the parts of HttpClient that do not depend on how the request travels.
#include "platform/net/HttpPolicy.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace skew {
namespace http {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsAllowedTarget(std::string_view scheme, std::string_view host) {
    static constexpr std::string_view kLoopbackHosts[] = {"localhost", "127.0.0.1", "[::1]"};
    const std::string lowScheme = Lowered(std::string(scheme));
    const std::string lowHost = Lowered(std::string(host));
    const bool loopback =
        std::find(std::begin(kLoopbackHosts), std::end(kLoopbackHosts), lowHost) != std::end(kLoopbackHosts);
    return lowScheme == "https" || (lowScheme == "http" && loopback);
}

std::string TooLargeText() { return "reply larger than " + std::to_string(kMaxBodyBytes) + " bytes"; }

}  // namespace http

namespace {
HttpClient* g_defaultClient = nullptr;
}  // namespace

HttpClient* HttpClient::Default() { return g_defaultClient; }
void HttpClient::SetDefault(HttpClient* client) { g_defaultClient = client; }

HttpClient::Request HttpClient::PostForm(std::string_view url, const FormFields& fields) {
    auto response = std::make_shared<Response>();
    const std::string urlText(url);
    const std::string refusal = Start(urlText, fields, response);
    if (!refusal.empty()) {
        Log("HttpClient: POST " + urlText + " refused: " + refusal);
        response->done = true;
        response->networkError = true;
        response->errorText = refusal;
    }
    return response;
}

void HttpClient::SetTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    // Zero would mean "no limit" to curl, and to the browser.
    if (connect.count() <= 0 || total.count() <= 0) {
        Log("HttpClient: time limits must be positive; keeping the current ones");
        return;
    }
    m_connectLimit = connect;
    m_totalLimit = total;
}

void HttpClient::ForgetAsDefault() {
    if (g_defaultClient == this) g_defaultClient = nullptr;
}

}  // namespace skew
