// The browser's side of HttpClient: the same rules as the curl client on the desktop, carried out by the
// browser's own fetch. The browser verifies certificates and host names itself and cannot be told not to.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace skew {
namespace {
constexpr std::size_t kMaxBodyBytes = std::size_t{4} << 20;
constexpr const char* kLoopbackHosts[] = {"localhost", "127.0.0.1", "[::1]"};

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Scheme and host of an absolute URL, lower-cased; both empty when it is not one.
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = Lowered(url.substr(0, colon));
    std::size_t start = colon + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos) return {};  // no credentials in our URLs
    std::string host;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return {};
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) return {};
    return {std::move(scheme), Lowered(std::move(host))};
}

std::string Escaped(const std::string& text) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

HttpClient* g_defaultClient = nullptr;
}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<Response> response = std::make_shared<Response>();
    std::string urlText;
    std::string body;  // read by the browser when the request is sent; kept until it ends
    emscripten_fetch_t* fetch = nullptr;
    bool finished = false;

    static void Finish(emscripten_fetch_t* fetch, bool reachedServer) {
        auto* transfer = static_cast<Transfer*>(fetch->userData);
        if (transfer == nullptr) {  // its client is gone
            emscripten_fetch_close(fetch);
            return;
        }
        Response& response = *transfer->response;
        response.done = true;
        response.status = fetch->status;
        // A failed fetch reports status 0: the server was never heard (refused, timed out, blocked).
        if (!reachedServer || fetch->status == 0) {
            response.networkError = true;
            response.errorText = fetch->statusText[0] != '\0' ? fetch->statusText : "network error";
        } else if (fetch->numBytes > kMaxBodyBytes) {
            response.networkError = true;
            response.errorText = "reply larger than " + std::to_string(kMaxBodyBytes) + " bytes";
        } else {
            response.httpError = fetch->status < 200 || fetch->status > 299;
            if (response.httpError) response.errorText = "HTTP status " + std::to_string(fetch->status);
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        if (!response.errorText.empty()) Log("HttpClient: POST " + transfer->urlText + ": " + response.errorText);
        transfer->finished = true;
        transfer->fetch = nullptr;
        emscripten_fetch_close(fetch);
    }
    static void OnSuccess(emscripten_fetch_t* fetch) { Finish(fetch, true); }
    static void OnError(emscripten_fetch_t* fetch) { Finish(fetch, fetch->status != 0); }
};

HttpClient::HttpClient() = default;

HttpClient* HttpClient::Default() { return g_defaultClient; }
void HttpClient::SetDefault(HttpClient* client) { g_defaultClient = client; }

HttpClient::~HttpClient() {
    if (g_defaultClient == this) g_defaultClient = nullptr;
    for (const auto& transfer : m_transfers) {
        if (transfer->fetch != nullptr) {
            transfer->fetch->userData = nullptr;
            emscripten_fetch_close(transfer->fetch);  // aborts: no callback reaches the freed transfer
        }
        Response& response = *transfer->response;
        if (response.done) continue;
        response.done = true;
        response.networkError = true;
        response.errorText = "cancelled: the client shut down";
    }
    m_transfers.clear();
}

HttpClient::Request HttpClient::PostForm(std::string_view url, const FormFields& fields) {
    auto transfer = std::make_unique<Transfer>();
    transfer->urlText = url;
    const std::string refusal = Start(*transfer, fields);
    Request request = transfer->response;
    if (refusal.empty()) {
        m_transfers.push_back(std::move(transfer));
        return request;
    }
    Log("HttpClient: POST " + transfer->urlText + " refused: " + refusal);
    transfer->response->done = true;
    transfer->response->networkError = true;
    transfer->response->errorText = refusal;
    return request;
}

void HttpClient::Poll() {
    m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                     [](const auto& transfer) { return transfer->finished; }),
                      m_transfers.end());
}

void HttpClient::SetTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    if (connect.count() <= 0 || total.count() <= 0) {
        Log("HttpClient: time limits must be positive; keeping the current ones");
        return;
    }
    m_connectLimit = connect;
    m_totalLimit = total;
}

// The browser trusts its own certificate store; a certificate file has no meaning there.
void HttpClient::SetTrustedCertificates(std::filesystem::path pemFile) { m_trustedCertificates = std::move(pemFile); }

std::string HttpClient::Start(Transfer& transfer, const FormFields& fields) {
    const auto [scheme, host] = SchemeAndHost(transfer.urlText);
    if (scheme.empty()) return "not a valid URL";
    const bool loopback =
        std::find(std::begin(kLoopbackHosts), std::end(kLoopbackHosts), host) != std::end(kLoopbackHosts);
    if (scheme != "https" && !(scheme == "http" && loopback)) {
        return "only https, or plain http to this machine, is allowed";
    }
    for (const auto& [name, value] : fields) {
        if (!transfer.body.empty()) transfer.body += '&';
        transfer.body += Escaped(name) + '=' + Escaped(value);
    }
    static const char* const kHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = kHeaders;
    attr.requestData = transfer.body.data();
    attr.requestDataSize = transfer.body.size();
    // The browser has one limit for the whole request; the connect limit is part of it.
    attr.timeoutMSecs = static_cast<unsigned long>(m_totalLimit.count());
    attr.userData = &transfer;
    attr.onsuccess = &Transfer::OnSuccess;
    attr.onerror = &Transfer::OnError;
    transfer.fetch = emscripten_fetch(&attr, transfer.urlText.c_str());
    if (transfer.fetch == nullptr) return "the browser could not start the request";
    return {};
}

}  // namespace skew
#endif
