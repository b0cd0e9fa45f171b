#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skew {

// Asynchronous HTTP form posts, driven by Poll() once a frame; nothing here blocks or starts threads.
//
// Only https (certificate and host name always verified) is allowed, plus plain http to this machine
// (127.0.0.1, ::1, localhost). Any other URL is refused before it reaches the network. Redirects are not
// followed, so a reply can never move a request to another host or scheme. Every request has a connect
// and a total time limit, so each one finishes.
class HttpClient {
public:
    struct Response {
        bool done = false;
        // No usable reply: refused URL, connection failure, time limit, TLS failure, reply too large.
        bool networkError = false;
        // A reply whose status is not 2xx (3xx included, as redirects are not followed).
        bool httpError = false;
        long status = 0;
        std::string errorText;
        std::string body;  // also kept for HTTP error replies
    };
    // Filled in by Poll(); stays valid after the client is gone.
    using Request = std::shared_ptr<const Response>;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    HttpClient();
    // Requests still in flight end as network errors.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends fields URL-encoded as application/x-www-form-urlencoded.
    Request PostForm(std::string_view url, const FormFields& fields);
    // Advances all transfers without waiting; finished ones become done.
    void Poll();
    std::size_t InFlight() const { return m_transfers.size(); }

    // For requests made afterwards; both must be positive (defaults 5 s and 10 s).
    void SetTimeLimits(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    // Trust only the certificates in this PEM file instead of the system's, for requests made afterwards.
    void SetTrustedCertificates(std::filesystem::path pemFile);

    // The client the running program polls every frame; nullptr when none is set.
    static HttpClient* Default();
    static void SetDefault(HttpClient* client);

private:
    struct Transfer;

    // The back end's half of PostForm (HttpPolicy.cpp holds the rest): queues a transfer that fills the
    // response; empty on success, else the refusal.
    std::string Start(const std::string& url, const FormFields& fields, std::shared_ptr<Response> response);
    void ForgetAsDefault();
    void Complete(Transfer& transfer, int curlResult);

    void* m_multi = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> m_transfers;
    std::chrono::milliseconds m_connectLimit{5000};
    std::chrono::milliseconds m_totalLimit{10000};
    std::filesystem::path m_trustedCertificates;
};

}  // namespace skew
