#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/net/HttpPolicy.h"

namespace skew {
namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// One part of a parsed URL, lower-cased; empty if the URL has no such part.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK) return {};
    std::string text = value;
    curl_free(value);
    return http::Lowered(std::move(text));
}

std::string Escaped(CURL* easy, const std::string& text) {
    char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
    if (escaped == nullptr) return {};
    std::string result = escaped;
    curl_free(escaped);
    return result;
}

std::string EncodeForm(CURL* easy, const HttpClient::FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escaped(easy, name) + '=' + Escaped(easy, value);
    }
    return body;
}

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}
}  // namespace

struct HttpClient::Transfer {
    ~Transfer() {
        if (multi != nullptr) curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_url_cleanup(url);  // after the easy handle, which reads it until the end
    }
    // Collects the reply body; returning short makes curl end the transfer with a write error.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (transfer.received.size() + bytes > http::kMaxBodyBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        try {
            transfer.received.append(data, bytes);
        } catch (...) {  // nothing may unwind through curl
            return 0;
        }
        return bytes;
    }

    std::shared_ptr<Response> response;
    std::string urlText;
    CURLU* url = nullptr;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;  // set once added
    std::string received;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient() {
    if (CurlReady()) m_multi = curl_multi_init();
    if (m_multi == nullptr) Log("HttpClient: curl is unavailable; every request will fail");
}

HttpClient::~HttpClient() {
    ForgetAsDefault();
    for (const auto& transfer : m_transfers) {
        Response& response = *transfer->response;
        response.done = true;
        response.networkError = true;
        response.errorText = "cancelled: the client shut down";
    }
    m_transfers.clear();
    curl_multi_cleanup(Multi(m_multi));
}

void HttpClient::Poll() {
    if (m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The message dies with its handle, so take what we need first.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto finished = std::find_if(m_transfers.begin(), m_transfers.end(),
                                           [easy](const auto& transfer) { return transfer->easy == easy; });
        if (finished == m_transfers.end()) continue;
        Complete(**finished, result);
        m_transfers.erase(finished);
    }
}

void HttpClient::SetTrustedCertificates(std::filesystem::path pemFile) {
    m_trustedCertificates = std::move(pemFile);
}

std::string HttpClient::Start(const std::string& urlText, const FormFields& fields,
                              std::shared_ptr<Response> response) {
    if (m_multi == nullptr) return "curl is unavailable";
    auto owned = std::make_unique<Transfer>();
    Transfer& transfer = *owned;
    transfer.response = std::move(response);
    transfer.urlText = urlText;
    transfer.url = curl_url();
    if (transfer.url == nullptr ||
        curl_url_set(transfer.url, CURLUPART_URL, transfer.urlText.c_str(), 0) != CURLUE_OK) {
        return "not a valid URL";
    }
    // The transfer gets this very parsed URL (CURLOPT_CURLU), so what is checked here is what gets used.
    const std::string scheme = UrlPart(transfer.url, CURLUPART_SCHEME);
    const std::string host = UrlPart(transfer.url, CURLUPART_HOST);
    if (!http::IsAllowedTarget(scheme, host)) return http::kRefusedTarget;

    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) return "curl could not create a transfer";
    CURLcode setup = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (setup == CURLE_OK) setup = curl_easy_setopt(transfer.easy, option, value);
    };
    set(CURLOPT_CURLU, transfer.url);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_trustedCertificates.empty()) {
        set(CURLOPT_CAINFO, m_trustedCertificates.c_str());
        set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    // Traffic to this machine must not detour through a proxy from the environment.
    set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_connectLimit.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(m_totalLimit.count()));
    set(CURLOPT_NOSIGNAL, 1L);  // signals are no way to time out in a threaded game
    set(CURLOPT_USERAGENT, "skewpoise/" SKEW_VERSION);
    set(CURLOPT_COPYPOSTFIELDS, EncodeForm(transfer.easy, fields).c_str());
    set(CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    if (setup != CURLE_OK)
        return std::string("curl rejected the request setup: ") + curl_easy_strerror(setup);
    if (curl_multi_add_handle(Multi(m_multi), transfer.easy) != CURLM_OK)
        return "curl could not queue the request";
    transfer.multi = Multi(m_multi);
    m_transfers.push_back(std::move(owned));
    return {};
}

void HttpClient::Complete(Transfer& transfer, int curlResult) {
    Response& response = *transfer.response;
    response.done = true;
    if (curlResult != CURLE_OK) {
        response.networkError = true;
        if (transfer.tooLarge) {
            response.errorText = http::TooLargeText();
        } else {
            response.errorText = transfer.errorBuffer[0] != '\0'
                                     ? transfer.errorBuffer
                                     : curl_easy_strerror(static_cast<CURLcode>(curlResult));
        }
    } else {
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.httpError = response.status < 200 || response.status > 299;
        if (response.httpError) response.errorText = "HTTP status " + std::to_string(response.status);
        response.body = std::move(transfer.received);
    }
    if (!response.errorText.empty()) Log("HttpClient: POST " + transfer.urlText + ": " + response.errorText);
}

}  // namespace skew
