// The browser's side of HttpClient: the same rules as the curl client on the desktop, carried out by the
// browser's own fetch. The browser verifies certificates and host names itself and cannot be told not to.
#ifdef __EMSCRIPTEN__
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpPolicy.h"

namespace skew {
namespace {
// Scheme and host of an absolute URL, lower-cased; both empty when it is not one.
std::pair<std::string, std::string> SchemeAndHost(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = http::Lowered(url.substr(0, colon));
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
    return {std::move(scheme), http::Lowered(std::move(host))};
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
}  // namespace

struct HttpClient::Transfer {
    std::shared_ptr<Response> response;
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
        } else if (fetch->numBytes > http::kMaxBodyBytes) {
            response.networkError = true;
            response.errorText = http::TooLargeText();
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

HttpClient::~HttpClient() {
    ForgetAsDefault();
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

void HttpClient::Poll() {
    m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                     [](const auto& transfer) { return transfer->finished; }),
                      m_transfers.end());
}

// The browser trusts its own certificate store; a certificate file has no meaning there.
void HttpClient::SetTrustedCertificates(std::filesystem::path pemFile) { m_trustedCertificates = std::move(pemFile); }

std::string HttpClient::Start(const std::string& urlText, const FormFields& fields,
                              std::shared_ptr<Response> response) {
    const auto [scheme, host] = SchemeAndHost(urlText);
    if (scheme.empty()) return "not a valid URL";
    if (!http::IsAllowedTarget(scheme, host)) return http::kRefusedTarget;
    auto owned = std::make_unique<Transfer>();
    Transfer& transfer = *owned;
    transfer.response = std::move(response);
    transfer.urlText = urlText;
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
    m_transfers.push_back(std::move(owned));
    return {};
}

}  // namespace skew
#endif
