// The bundled boot endpoint server as a process: idle connections cannot starve it, and what it serves
// of a folder stays inside the folder.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/EndpointProcess.h"
#include "helpers/ScratchDir.h"

namespace skew {
namespace {

constexpr const char* kQuestionPath = "/SkewpoiseCollection/boot.php";

// A connection to the server that sends nothing, or only the first line of a request, and then waits.
class IdleConnection {
public:
    IdleConnection(int port, bool beginsARequest) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        if (m_connected && beginsARequest) {
            const std::string line = std::string("POST ") + kQuestionPath + " HTTP/1.1\r\n";
            m_connected = send(m_socket, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
        }
    }
    ~IdleConnection() { close(m_socket); }
    IdleConnection(const IdleConnection&) = delete;
    IdleConnection& operator=(const IdleConnection&) = delete;

    bool Connected() const { return m_connected; }
    // Whether the server has let the connection go (the end of the stream is there to read).
    bool ClosedByServer() const {
        pollfd entry{m_socket, POLLIN, 0};
        if (poll(&entry, 1, 0) <= 0) return false;
        char byte;
        return recv(m_socket, &byte, 1, MSG_DONTWAIT) <= 0;
    }

private:
    int m_socket;
    bool m_connected = false;
};

// Two hundred half-open connections kept a real request waiting past 30 s (fourteen, 9.7 s), and the
// game's boot failed. Newer connections now crowd out the oldest waiting ones, so the question is
// answered at once and the game boots.
TEST(EndpointServerTest, IdleConnectionsDoNotKeepARealRequestWaiting) {
    test::EndpointProcess endpoint;
    ASSERT_TRUE(endpoint.IsRunning());
    std::vector<std::unique_ptr<IdleConnection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<IdleConnection>(endpoint.Port(), i % 2 == 1));
        ASSERT_TRUE(idle.back()->Connected()) << i;
    }

    // Far less than the server's old wait of 5 s a connection; the idle ones are all still open here.
    httplib::Client client("127.0.0.1", endpoint.Port());
    client.set_connection_timeout(3, 0);
    client.set_read_timeout(3, 0);
    const auto reply = client.Post(kQuestionPath, httplib::Params{{"iD", "PING"}});
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "Skewpoise|Can|Proceed|1");

    // What made room: all but a few of the idle connections have been shut by the server.
    size_t shut = 0;
    for (const auto& connection : idle) shut += connection->ClosedByServer();
    EXPECT_GE(shut, 180u);

    // The game's own boot, with a fresh crowd of idle connections in front of it.
    std::vector<std::unique_ptr<IdleConnection>> more;
    for (int i = 0; i < 200; ++i) more.push_back(std::make_unique<IdleConnection>(endpoint.Port(), i % 2 == 0));
    test::ScratchDir data;
    const test::RunResult run = test::RunCommand(std::string(SKEW_BINARY) + " --headless --boot --boot-url " +
                                                 endpoint.BaseUrl() + " --data-dir " + data.Path().string() +
                                                 " --frames 5 --summary 2>/dev/null");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"scene\":\"In Game\""), std::string::npos) << run.out;
}

// The page's folder is served, and only it: a link inside the folder served a system file.
TEST(EndpointServerTest, ServesOnlyRegularFilesWhoseRealPathIsInsideTheFolder) {
    test::ScratchDir scratch;
    const auto site = scratch / "site";
    std::filesystem::create_directories(site / "sub");
    std::ofstream(site / "index.html") << "<p>page</p>";
    std::ofstream(site / "sub" / "game.js") << "game();";
    std::ofstream(scratch / "secret.txt") << "secret";
    std::filesystem::create_symlink("../secret.txt", site / "up.txt");
    std::filesystem::create_symlink("/etc/passwd", site / "passwd");
    std::filesystem::create_symlink(scratch.Path(), site / "outside");
    std::filesystem::create_symlink("sub/game.js", site / "alias.js");  // a link that stays inside
    ASSERT_EQ(mkfifo((site / "pipe").c_str(), 0644), 0);

    test::EndpointProcess endpoint(false, {"--serve", site.string()});
    ASSERT_TRUE(endpoint.IsRunning());
    httplib::Client client("127.0.0.1", endpoint.Port());
    client.set_read_timeout(5, 0);
    const struct {
        const char* path;
        int status;
        const char* body;
        const char* type;
    } cases[] = {
        {"/", 200, "<p>page</p>", "text/html"},
        {"/index.html", 200, "<p>page</p>", "text/html"},
        {"/sub/game.js", 200, "game();", "text/javascript"},
        {"/alias.js", 200, "game();", "text/javascript"},
        {"/up.txt", 404, nullptr, nullptr},
        {"/passwd", 404, nullptr, nullptr},
        {"/outside/secret.txt", 404, nullptr, nullptr},
        {"/../secret.txt", 404, nullptr, nullptr},
        {"/%2e%2e/secret.txt", 404, nullptr, nullptr},
        {"/pipe", 404, nullptr, nullptr},
        {"/sub/", 404, nullptr, nullptr},
        {"/missing.html", 404, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto reply = client.Get(c.path);
        ASSERT_TRUE(reply) << httplib::to_string(reply.error());
        EXPECT_EQ(reply->status, c.status);
        EXPECT_EQ(reply->body.find("secret"), std::string::npos);
        EXPECT_EQ(reply->body.find("root:"), std::string::npos);
        if (c.body) {
            EXPECT_EQ(reply->body, c.body);
            EXPECT_EQ(reply->get_header_value("Content-Type"), c.type);
        }
    }
    // The boot question is still answered beside the files.
    const auto reply = client.Post(kQuestionPath, httplib::Params{{"iD", "PING"}});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "Skewpoise|Can|Proceed|1");
}

}  // namespace
}  // namespace skew
