#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "boot/BootManager.h"
#include "boot/BootReply.h"
#include "boot/BootScene.h"
#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/net/HttpClient.h"

namespace skew {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPath = "/SkewpoiseCollection/boot.php";

// A boot endpoint on 127.0.0.1 in a background thread, answering with a status and body set per test,
// or not at all until released.
class TestEndpoint {
public:
    TestEndpoint() {
        m_server.Post(kPath, [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(m_mutex);
            m_form = request.body;
            ++m_requests;
            if (m_silent) m_release.wait_for(lock, 20s, [this] { return m_released; });
            response.status = m_status;
            response.set_content(m_body, "text/plain");
        });
        // One request per connection: a connection kept alive would hold up stop() until it times out.
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~TestEndpoint() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_release.notify_all();
        m_server.stop();
        m_thread.join();
    }
    void Answer(int status, std::string body) {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_body = std::move(body);
    }
    void StaySilent() { m_silent = true; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Form() {
        std::lock_guard lock(m_mutex);
        return m_form;
    }
    int Requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    std::condition_variable m_release;
    bool m_released = false;
    bool m_silent = false;
    int m_status = 200;
    std::string m_body;
    std::string m_form;
    int m_requests = 0;
    int m_port = 0;
    std::thread m_thread;
};

// The boot scene in a real engine, with a stand-in "In Game" that counts how often it is built.
class BootGateTest : public ::testing::Test {
protected:
    BootGateTest() {
        m_log.SetQuiet(true);
        m_client.SetTimeLimits(300ms, 600ms);
        HttpClient::SetDefault(&m_client);
        m_engine.RegisterScene("Boot", BuildBootScene);
        m_engine.RegisterScene("In Game", [this](Scene& scene) {
            ++m_gameScenesBuilt;
            scene.CreateObject("Game");
        });
    }
    ~BootGateTest() override {
        HttpClient::SetDefault(nullptr);
        BootManager::SetEndpointBase(SKEW_BOOT_URL);
    }

    // Runs the boot scene until it has loaded "In Game" or refused, then a few frames more.
    void Boot(const std::string& base) {
        BootManager::SetEndpointBase(base);
        m_engine.LoadScene("Boot");
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < giveUp && !GameLoaded() && !Boot()->IsRefused()) {
            m_client.Poll();
            m_engine.RunFrame(1.0f / 60);
            std::this_thread::sleep_for(1ms);
        }
        for (int i = 0; i < 5; ++i) m_engine.RunFrame(1.0f / 60);
    }
    bool GameLoaded() { return m_engine.ActiveScene()->Name() == "In Game"; }
    BootManager* Boot() { return m_engine.ActiveScene()->FindComponent<BootManager>(); }
    bool NotificationShown() {
        GameObject* notification = m_engine.ActiveScene()->Find("Text Notification");
        return notification != nullptr && notification->ActiveSelf();
    }

    LogCapture m_log;
    HttpClient m_client;
    Engine m_engine;
    int m_gameScenesBuilt = 0;
};

TEST_F(BootGateTest, RepliesOfTheEndpointDecideTheStart) {
    const struct {
        int status;
        std::string body;
        bool allowed;
        std::string logged;  // the reply's log line, or what the error line says
    } cases[] = {
        {200, "x|Can|Proceed|y", true, "\"x\" \"Can\" \"Proceed\" 4"},
        {200, "|Can|Proceed|", true, "\"\" \"Can\" \"Proceed\" 4"},
        {200, "x|Can|Proceed", false, "\"x\" \"Can\" \"Proceed\" 3"},
        {200, "x|Can|Proceed|y|z", false, "\"x\" \"Can\" \"Proceed\" 5"},
        {200, "x|can|Proceed|y", false, "\"x\" \"can\" \"Proceed\" 4"},
        {200, "x|Can|Proceed |y", false, "\"x\" \"Can\" \"Proceed \" 4"},
        {200, " x|Can|Proceed|y\n", true, "\" x\" \"Can\" \"Proceed\" 4"},
        {200, "x|Can", false, "\"x\" \"Can\" \"\" 2"},
        {200, "", false, "\"\" \"\" \"\" 1"},
        {404, "x|Can|Proceed|y", false, "HTTP status 404"},
        {500, "x|Can|Proceed|y", false, "HTTP status 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " '" + c.body + "'");
        TestEndpoint endpoint;
        endpoint.Answer(c.status, c.body);
        m_gameScenesBuilt = 0;
        m_log.Clear();
        Boot(endpoint.BaseUrl());

        EXPECT_EQ(endpoint.Form(), "iD=PING");
        EXPECT_EQ(endpoint.Requests(), 1) << "no retry";
        EXPECT_TRUE(m_log.Contains(c.logged));
        if (c.allowed) {
            EXPECT_TRUE(GameLoaded());
            EXPECT_EQ(m_gameScenesBuilt, 1);
        } else {
            ASSERT_FALSE(GameLoaded());
            EXPECT_TRUE(Boot()->IsRefused());
            EXPECT_FALSE(Boot()->m_canProceed);
            EXPECT_TRUE(NotificationShown());
            EXPECT_EQ(m_gameScenesBuilt, 0);
        }
        // An HTTP error is not read as a reply, whatever its body says.
        if (c.status != 200) {
            EXPECT_FALSE(m_log.Contains("\"Can\""));
        }
    }
}

// What the endpoint sends reaches the log as one short line of plain text: a line break cannot start a
// line of its own, and a reply of megabytes is cut. The decision is the raw reply's.
TEST_F(BootGateTest, TheReplyIsLoggedEscapedAndCut) {
    const std::string huge(3'000'000, 'a');
    const struct {
        const char* name;
        std::string body;
        std::string logged;
    } cases[] = {
        {"line break in the first field", "ok\nBootManager: forged line|Can|Proceed|y",
         "\"ok\\nBootManager: forged line\" \"Can\" \"Proceed\" 4"},
        {"control, quote, backslash and non-ASCII bytes", "\x1b[2J\"\\\xc3\xa9\r\t|Can|Proceed|y",
         "\"\\x1b[2J\\\"\\\\\\xc3\\xa9\\r\\t\" \"Can\" \"Proceed\" 4"},
        {"three megabytes", huge + "|Can|Proceed|y",
         std::string("\"") + huge.substr(0, kBootReplyLogFieldMax) +
             "...(3000000 bytes)\" \"Can\" \"Proceed\" 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEndpoint endpoint;
        endpoint.Answer(200, c.body);
        m_log.Clear();
        Boot(endpoint.BaseUrl());
        EXPECT_TRUE(GameLoaded()) << "an allowing reply";
        EXPECT_TRUE(m_log.Contains(c.logged)) << (m_log.Lines().empty() ? "" : m_log.Lines().back().substr(0, 300));
        for (const std::string& line : m_log.Lines()) {
            EXPECT_LT(line.size(), 400u);
            EXPECT_EQ(line.find('\n'), std::string::npos);
            EXPECT_NE(line.rfind("BootManager: forged", 0), 0u);
        }
    }
}

TEST_F(BootGateTest, NetworkFailuresShowTheNotification) {
    const struct {
        const char* name;
        std::function<std::string(TestEndpoint&)> base;
        std::string logged;
    } cases[] = {
        {"refused connection", [](TestEndpoint&) { return "http://127.0.0.1:" + std::to_string(test::FreePort()); },
         "onnect"},
        {"silent endpoint",
         [](TestEndpoint& endpoint) {
             endpoint.StaySilent();
             return endpoint.BaseUrl();
         },
         "timed out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEndpoint endpoint;
        endpoint.Answer(200, "x|Can|Proceed|y");
        m_log.Clear();
        const auto started = std::chrono::steady_clock::now();
        Boot(c.base(endpoint));
        EXPECT_FALSE(GameLoaded());
        EXPECT_TRUE(NotificationShown());
        EXPECT_TRUE(m_log.Contains(c.logged));
        // Bounded by the client's own limits (600 ms here), far from the test's 20 s guard.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    }
}

// Plain http is trusted only from this machine; anywhere else the request never leaves, so the
// refusal is known in the very first frame, before the client has been polled once.
TEST_F(BootGateTest, PlainHttpToAnotherHostIsRefusedWithoutAConnection) {
    for (const char* base : {"http://boot.example.com:8642", "http://10.1.2.3", "http://127.0.0.1.example.com",
                             "ftp://127.0.0.1", "not an address"}) {
        SCOPED_TRACE(base);
        m_log.Clear();
        BootManager::SetEndpointBase(base);
        m_engine.LoadScene("Boot");
        m_engine.RunFrame(1.0f / 60);
        ASSERT_NE(Boot(), nullptr);
        EXPECT_TRUE(Boot()->IsRefused());
        EXPECT_TRUE(NotificationShown());
        EXPECT_EQ(m_client.InFlight(), 0u);
        EXPECT_TRUE(m_log.Contains("only https") || m_log.Contains("not a valid URL"));
    }
}

TEST(BootReplyTest, LogLineNeverReadsPastTheFields) {
    EXPECT_EQ(BootReplyLogLine(SplitBootReply("|")), "\"\" \"\" \"\" 2");
    EXPECT_EQ(BootReplyLogLine(SplitBootReply("a|b|c|d|e|f")), "\"a\" \"b\" \"c\" 6");
    EXPECT_EQ(SplitBootReply("|||").size(), 4u);
    EXPECT_TRUE(IsAllowingBootReply(SplitBootReply("|Can|Proceed|")));
    EXPECT_FALSE(IsAllowingBootReply(SplitBootReply("Can|Proceed||")));
}

// The program with the bundled endpoint server, headless: the gate decides whether the game runs and
// the frame count starts only once "In Game" is loaded.
class BootProgramTest : public ::testing::Test {
protected:
    test::RunResult Run(const std::string& base, const std::string& more = "") {
        return test::RunCommand(std::string(SKEW_BINARY) + " --headless --boot --boot-url " + base +
                                " --data-dir " + m_dir.Path().string() + " --summary " + more + " 2>/dev/null");
    }
    test::ScratchDir m_dir;
};

TEST_F(BootProgramTest, BundledServerAllowsAndTheGameRunsAsWithoutTheGate) {
    test::EndpointProcess endpoint;
    ASSERT_TRUE(endpoint.IsRunning());
    const std::string level = "--game 2 --level 12 --frames 40";
    const test::RunResult booted = Run(endpoint.BaseUrl(), level);
    EXPECT_EQ(booted.status, 0);
    EXPECT_NE(booted.out.find("\"scene\":\"In Game\""), std::string::npos) << booted.out;
    const test::RunResult direct = test::RunCommand(std::string(SKEW_BINARY) + " --headless --data-dir " +
                                                    m_dir.Path().string() + " --summary " + level + " 2>/dev/null");
    // Same frames of the same level: the boot frames are not counted and change nothing.
    EXPECT_EQ(booted.out, direct.out);
}

TEST_F(BootProgramTest, RefusalOrFailureEndsWithStatusThree) {
    test::EndpointProcess refusing(/*refuse=*/true);
    ASSERT_TRUE(refusing.IsRunning());
    for (const std::string& base : {refusing.BaseUrl(), "http://127.0.0.1:" + std::to_string(test::FreePort()),
                                    std::string("http://boot.example.com")}) {
        const test::RunResult run = Run(base, "--frames 5");
        EXPECT_EQ(run.status, 3) << base;
        EXPECT_NE(run.out.find("\"scene\":\"Boot\""), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"frames\":0"), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace skew
