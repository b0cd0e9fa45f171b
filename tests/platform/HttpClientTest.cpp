#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "helpers/ScratchDir.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace skew {
namespace {

using namespace std::chrono_literals;

// Runs a server on 127.0.0.1 in a background thread for the lifetime of this object.
class RunningServer {
public:
    explicit RunningServer(httplib::Server& server)
        : m_server(server),
          m_port(server.bind_to_any_port("127.0.0.1")),
          m_thread([this] { m_server.listen_after_bind(); }) {
        // stop() before the accept loop starts would be lost.
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~RunningServer() {
        m_server.stop();
        m_thread.join();
    }
    int Port() const { return m_port; }

private:
    httplib::Server& m_server;
    int m_port;
    std::thread m_thread;
};

// Polls the way the game does, once a "frame"; the deadline only guards against a hang.
void WaitUntilDone(HttpClient& client, const HttpClient::Request& request) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!request->done && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(request->done);
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        m_quietLog.SetQuiet(true);
        m_server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            std::string fields;
            for (const auto& [name, value] : request.params) fields += name + "=" + value + "\n";
            response.set_content(fields, "text/plain");
        });
        m_server.Post("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such level", "text/plain");
        });
        m_server.Post("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("http://127.0.0.1:1/elsewhere");
        });
        m_server.Post("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5 << 20, 'x'), "text/plain");
        });
        m_server.Post("/silent", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_release.wait_for(lock, 20s, [this] { return m_released; });
            response.set_content("too late", "text/plain");
        });
    }
    void TearDown() override {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
    }

    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const {
        return "http://" + std::string(host) + ":" + std::to_string(m_running.Port()) + std::string(path);
    }

    LogCapture m_quietLog;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    httplib::Server m_server;
    RunningServer m_running{m_server};
    HttpClient m_client;
};

TEST_F(HttpClientTest, PostedFieldsArriveDecoded) {
    const HttpClient::FormFields fields = {
        {"player", "Ada Lovelace"}, {"tricky", "a&b=c+d%20e/?#"}, {"unicode", "ünïcødé 🎯"}, {"empty", ""},
        {"spaced name", "1"},
    };
    const HttpClient::Request request = m_client.PostForm(Url("/echo"), fields);
    EXPECT_FALSE(request->done);
    WaitUntilDone(m_client, request);
    EXPECT_FALSE(request->networkError) << request->errorText;
    EXPECT_FALSE(request->httpError);
    EXPECT_EQ(request->status, 200);
    EXPECT_TRUE(request->errorText.empty());
    // The server lists fields by name.
    EXPECT_EQ(request->body,
              "empty=\nplayer=Ada Lovelace\nspaced name=1\ntricky=a&b=c+d%20e/?#\nunicode=ünïcødé 🎯\n");
    EXPECT_EQ(m_client.InFlight(), 0u);
}

TEST_F(HttpClientTest, LoopbackSpellingsAreAccepted) {
    for (const std::string& url : {Url("/echo", "localhost"), Url("/echo", "LocalHost"),
                                   "HTTP://127.0.0.1:" + std::to_string(m_running.Port()) + "/echo"}) {
        const HttpClient::Request request = m_client.PostForm(url, {{"k", "v"}});
        WaitUntilDone(m_client, request);
        EXPECT_EQ(request->status, 200) << url << ": " << request->errorText;
        EXPECT_EQ(request->body, "k=v\n") << url;
    }
    // Nothing listens on ::1 here; the point is that the request is queued rather than refused.
    const HttpClient::Request ipv6 =
        m_client.PostForm("http://[::1]:" + std::to_string(m_running.Port()), {});
    EXPECT_FALSE(ipv6->done) << ipv6->errorText;
    WaitUntilDone(m_client, ipv6);
}

TEST_F(HttpClientTest, ErrorStatusesKeepTheirBody) {
    const HttpClient::Request missing = m_client.PostForm(Url("/missing"), {});
    const HttpClient::Request moved = m_client.PostForm(Url("/moved"), {});
    WaitUntilDone(m_client, missing);
    WaitUntilDone(m_client, moved);

    EXPECT_FALSE(missing->networkError);
    EXPECT_TRUE(missing->httpError);
    EXPECT_EQ(missing->status, 404);
    EXPECT_EQ(missing->body, "no such level");
    EXPECT_NE(missing->errorText.find("404"), std::string::npos);

    EXPECT_TRUE(moved->httpError);  // reported, not followed
    EXPECT_EQ(moved->status, 302);
    EXPECT_TRUE(m_quietLog.Contains("404"));
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError) {
    // A port that was just free: bound, then closed without listening.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);

    const HttpClient::Request request =
        m_client.PostForm("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", {});
    WaitUntilDone(m_client, request);
    EXPECT_TRUE(request->networkError);
    EXPECT_FALSE(request->httpError);
    EXPECT_FALSE(request->errorText.empty());
}

TEST_F(HttpClientTest, SilentServerIsCutOffByTheTimeLimit) {
    m_client.SetTimeLimits(300ms, 300ms);
    m_client.SetTimeLimits(0ms, 0ms);  // refused: would mean no limit at all
    EXPECT_TRUE(m_quietLog.Contains("must be positive"));

    const HttpClient::Request request = m_client.PostForm(Url("/silent"), {});
    WaitUntilDone(m_client, request);
    EXPECT_TRUE(request->networkError);
    EXPECT_NE(request->errorText.find("timed out"), std::string::npos) << request->errorText;
}

TEST_F(HttpClientTest, OversizedReplyIsCutOff) {
    const HttpClient::Request request = m_client.PostForm(Url("/huge"), {});
    WaitUntilDone(m_client, request);
    EXPECT_TRUE(request->networkError);
    EXPECT_NE(request->errorText.find("larger than"), std::string::npos) << request->errorText;
    EXPECT_TRUE(request->body.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientEndsRequestsInFlight) {
    HttpClient::Request request;
    {
        HttpClient client;
        request = client.PostForm(Url("/silent"), {});
        for (int frame = 0; frame < 5; ++frame) {
            client.Poll();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(client.InFlight(), 1u);
    }
    EXPECT_TRUE(request->done);
    EXPECT_TRUE(request->networkError);
}

TEST(HttpClientRefusalTest, UnsafeUrlsNeverReachTheNetwork) {
    const char* urls[] = {
        "http://example.com/boot",
        "http://127.0.0.1.example.com/",
        "http://127.0.0.1@example.com/",  // loopback only as user name
        "http://localhost.example.com/",
        "http://10.0.0.1/",
        "ftp://127.0.0.1/",
        "file:///etc/passwd",
        "gopher://localhost/",
        "127.0.0.1/no-scheme",
        "not a url",
        "",
    };
    HttpClient client;
    for (const char* url : urls) {
        LogCapture cap;
        cap.SetQuiet(true);
        const HttpClient::Request request = client.PostForm(url, {{"secret", "x"}});
        // Done before any Poll(): nothing was queued.
        EXPECT_TRUE(request->done) << url;
        EXPECT_TRUE(request->networkError) << url;
        EXPECT_FALSE(request->errorText.empty()) << url;
        EXPECT_EQ(cap.Lines().size(), 1u) << url;
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

// Self-signed for DNS name "localhost" only, valid 2000-2199.
constexpr std::string_view kLocalhostCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBcjCCARegAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAlsb2NhbGhv
c3QwIBcNMDAwMTAxMDAwMDAwWhgPMjE5OTEyMzEyMzU5NTlaMBQxEjAQBgNVBAMM
CWxvY2FsaG9zdDBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABM93OA/k/kmXPg+n
7PVVHctxKq3mlJBS17fEGzFUa1VeELIHj12DQ1jkZ4yGAq7zYKn2uGeuMLDAqj/K
cV8C7GajWDBWMA8GA1UdEwEB/wQFMAMBAf8wFAYDVR0RBA0wC4IJbG9jYWxob3N0
MA4GA1UdDwEB/wQEAwIChDAdBgNVHQ4EFgQU7Z1rLqNKO1Q+KgNdJAQ2/bNx+JUw
CgYIKoZIzj0EAwIDSQAwRgIhALvf7/9Kf2ILoCPqmKniZhiaPfKBVc4SUmrby3sk
mEtGAiEArnjrttJCKgkXfp/VrMiJAfs7wUzwoVHIXm5TmrYl90o=
-----END CERTIFICATE-----
)";
constexpr std::string_view kLocalhostKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgGuiTvlyWnhRVBgXd
fm2qWY6WkL6vkjmYSy9i8WV5aD2hRANCAATPdzgP5P5Jlz4Pp+z1VR3LcSqt5pSQ
Ute3xBsxVGtVXhCyB49dg0NY5GeMhgKu82Cp9rhnrjCwwKo/ynFfAuxm
-----END PRIVATE KEY-----
)";

TEST(HttpClientTlsTest, CertificateAndHostNameAreVerified) {
    test::ScratchDir scratch;
    const auto certificate = scratch.WriteFile("cert.pem", kLocalhostCertificate);
    httplib::SSLServer server(certificate.c_str(), scratch.WriteFile("key.pem", kLocalhostKey).c_str());
    ASSERT_TRUE(server.is_valid());
    server.Post("/echo", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secure", "text/plain");
    });
    RunningServer running(server);
    const std::string port = std::to_string(running.Port());

    struct Case {
        const char* name;
        bool trustCertificate;
        std::string host;
        bool expectSuccess;
    };
    const Case cases[] = {
        {"trusted and matching", true, "localhost", true},
        {"unknown issuer", false, "localhost", false},
        {"name mismatch", true, "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        LogCapture cap;
        cap.SetQuiet(true);
        HttpClient client;
        if (c.trustCertificate) client.SetTrustedCertificates(certificate);
        const HttpClient::Request request = client.PostForm("https://" + c.host + ":" + port + "/echo", {});
        WaitUntilDone(client, request);
        EXPECT_EQ(!request->networkError, c.expectSuccess) << c.name << ": " << request->errorText;
        EXPECT_EQ(request->body, c.expectSuccess ? "secure" : "") << c.name;
    }
}

}  // namespace
}  // namespace skew
