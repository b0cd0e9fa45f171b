// The boot endpoint the game asks before it starts: answers the form post of the boot gate with an
// allowing reply, or with a refusing one when started with --refuse. Runs on 127.0.0.1 by default, the
// one place where the game accepts plain http.
#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <string>

namespace {

constexpr const char* kPath = "/SkewpoiseCollection/boot.php";

// A real client sends its request as soon as it is connected; a connection that sends nothing (or not a
// whole request head) holds a worker only this long, and less when newer ones crowd it out (below).
constexpr int kFirstRequestWaitMs = 1000;
constexpr int kKeepAliveWaitMs = 2000;   // between the requests of one connection
constexpr int kRequestTimeMs = 3000;     // a whole request, head and body, once it has begun
constexpr int kWriteTimeoutMs = 5000;    // each write of a reply
constexpr int kWorkers = 32;
// Connections waiting for a request head: at most this many of one client (a browser opens up to six at a
// time) and of all clients together. A newer connection past either bound shuts the oldest waiting one,
// so idle connections, however many, can never keep a real request waiting.
constexpr size_t kWaitingPerClient = 8;
constexpr size_t kWaitingInAll = 24;

// Whether the socket has something to read (or was closed) within the time.
bool WaitReadable(int socket, int milliseconds) {
    pollfd entry{socket, POLLIN, 0};
    for (;;) {
        const int ready = poll(&entry, 1, std::max(milliseconds, 0));
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

std::string AddressText(const sockaddr_storage& address, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    return text;
}

// One connection's socket as the request parser reads it. The head of each request is read here first,
// while the connection still counts as waiting; every later read waits at most until the request's
// deadline, so a client that trickles its request byte by byte is cut off like a silent one.
class DeadlineStream : public httplib::Stream {
public:
    explicit DeadlineStream(int socket) : m_socket(socket) {}

    // Reads until the blank line that ends a request head: its first byte within firstByteMs, the whole
    // head (at most kLongestHead bytes) within the request's time. False when the client sent none, or
    // not in time, or the connection was shut.
    bool ReadHead(int firstByteMs) {
        const auto start = Clock::now();
        m_deadline = start + std::chrono::milliseconds(firstByteMs);
        while (m_buffer.find("\r\n\r\n", m_read) == std::string::npos && m_buffer.size() - m_read < kLongestHead) {
            if (!is_readable()) return false;
            char chunk[4096];
            const ssize_t got = recv(m_socket, chunk, sizeof chunk, 0);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            m_buffer.append(chunk, static_cast<size_t>(got));
            m_deadline = start + std::chrono::milliseconds(kRequestTimeMs);
        }
        m_deadline = start + std::chrono::milliseconds(kRequestTimeMs);
        return true;
    }

    bool is_readable() const override { return m_read < m_buffer.size() || WaitReadable(m_socket, LeftMs()); }
    bool is_writable() const override {
        pollfd entry{m_socket, POLLOUT, 0};
        while (true) {
            const int ready = poll(&entry, 1, kWriteTimeoutMs);
            if (ready < 0 && errno == EINTR) continue;
            return ready > 0 && (entry.revents & POLLOUT);
        }
    }
    ssize_t read(char* ptr, size_t size) override {
        if (m_read < m_buffer.size()) {  // what the head's reading took in first
            const size_t count = std::min(size, m_buffer.size() - m_read);
            std::memcpy(ptr, m_buffer.data() + m_read, count);
            m_read += count;
            if (m_read == m_buffer.size()) {
                m_buffer.clear();
                m_read = 0;
            }
            return static_cast<ssize_t>(count);
        }
        if (!is_readable()) return -1;
        for (;;) {
            const ssize_t got = recv(m_socket, ptr, size, 0);
            if (got < 0 && errno == EINTR) continue;
            return got;
        }
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        for (;;) {
            const ssize_t sent = send(m_socket, ptr, size, MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR) continue;
            return sent;
        }
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) ip = AddressText(address, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0) ip = AddressText(address, port);
    }
    socket_t socket() const override { return m_socket; }

private:
    using Clock = std::chrono::steady_clock;
    int LeftMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
        return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
    }

    static constexpr size_t kLongestHead = 8192;

    int m_socket;
    Clock::time_point m_deadline = Clock::now();
    std::string m_buffer;  // read from the socket, not yet by the parser: from m_read on
    size_t m_read = 0;
};

// The connections that wait for a request, oldest first, and the bounds above.
class WaitingConnections {
public:
    // The connection begins to wait; an older waiting one may be shut to make room. Returns its ticket.
    std::uint64_t Begin(int socket, const std::string& client) {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back({socket, client, ++m_tickets});
        size_t ofClient = 0;
        for (const Waiting& waiting : m_waiting) ofClient += waiting.client == client;
        if (ofClient > kWaitingPerClient) {
            Shut(Victim([&client](const Waiting& waiting) { return waiting.client == client; }));
        } else if (m_waiting.size() > kWaitingInAll) {
            Shut(Victim([](const Waiting&) { return true; }));
        }
        return m_tickets;
    }
    // The wait is over: a request came, the time ran out or the connection was shut.
    void End(std::uint64_t ticket) {
        const std::lock_guard lock(m_mutex);
        m_waiting.remove_if([ticket](const Waiting& waiting) { return waiting.ticket == ticket; });
    }

private:
    struct Waiting {
        int socket;
        std::string client;
        std::uint64_t ticket;
    };
    // The oldest waiting connection that fits and has nothing to read: one whose request has arrived but
    // whose worker has not read it yet is about to be answered, and shutting it would drop a real
    // request in favour of idle ones (workers begin their waits in no fixed order). The oldest that
    // fits when every one has something to read.
    template <typename Fits>
    std::list<Waiting>::iterator Victim(Fits fits) {
        auto oldest = m_waiting.end();
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
            if (!fits(*it)) continue;
            if (oldest == m_waiting.end()) oldest = it;
            if (!WaitReadable(it->socket, 0)) return it;
        }
        return oldest;
    }
    // Its worker sees the end of the stream at once and lets the connection go; the socket stays open
    // (and its number taken) until that worker closes it.
    void Shut(std::list<Waiting>::iterator it) {
        if (it == m_waiting.end()) return;
        shutdown(it->socket, SHUT_RDWR);
        m_waiting.erase(it);
    }

    std::mutex m_mutex;
    std::list<Waiting> m_waiting;
    std::uint64_t m_tickets = 0;
};

// The library's server with connections handled here: a short wait for each request, a deadline for
// reading it, and the bounds on waiting connections.
class BootEndpoint : public httplib::Server {
public:
    BootEndpoint() {
        new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    }
    // Once bound: the library listens with a queue of five, and connections past it wait seconds for the
    // kernel to try again; a burst of them (idle or not) is taken in at once instead.
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t socket) override {
        DeadlineStream stream(socket);
        std::string client;
        int port = 0;
        stream.get_remote_ip_and_port(client, port);
        for (size_t served = 0; served < keep_alive_max_count_; ++served) {
            const std::uint64_t ticket = m_waiting.Begin(socket, client);
            const bool asked = stream.ReadHead(served == 0 ? kFirstRequestWaitMs : kKeepAliveWaitMs);
            m_waiting.End(ticket);
            if (!asked) break;
            bool closed = false;
            const bool last = served + 1 == keep_alive_max_count_;
            if (!process_request(stream, last, closed, nullptr) || closed) break;
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return true;
    }

    WaitingConnections m_waiting;
};

// Where a request path lies in the served folder: its real path (links followed), which must be a
// regular file inside the folder's own real path. None for anything else, a link out of the folder
// included.
std::optional<std::string> FileInside(const std::string& realRoot, std::string path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    if (path.back() == '/') path += "index.html";
    char* resolved = realpath((realRoot + path).c_str(), nullptr);
    if (!resolved) return std::nullopt;
    std::string real = resolved;
    std::free(resolved);
    if (real.compare(0, realRoot.size() + 1, realRoot + "/") != 0) return std::nullopt;
    struct stat status {};
    if (stat(real.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return real;
}

// The whole of a regular file; false for anything else (the name may have changed since it was looked
// at, so the opened file is looked at again).
bool ReadRegularFile(const std::string& path, std::string& content) {
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) return false;
    struct stat status {};
    bool read = fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (read) {
        content.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        while (done < content.size()) {
            const ssize_t got = ::read(file, content.data() + done, content.size() - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            done += static_cast<size_t>(got);
        }
        content.resize(done);
    }
    close(file);
    return read;
}

const char* ContentType(const std::string& path) {
    static const std::pair<const char*, const char*> kTypes[] = {
        {".html", "text/html"},        {".js", "text/javascript"},    {".wasm", "application/wasm"},
        {".data", "application/octet-stream"}, {".css", "text/css"}, {".json", "application/json"},
        {".png", "image/png"},         {".svg", "image/svg+xml"},     {".ico", "image/x-icon"},
        {".txt", "text/plain"},
    };
    for (const auto& [ending, type] : kTypes)
        if (path.size() > std::strlen(ending) && path.ends_with(ending)) return type;
    return "application/octet-stream";
}
constexpr const char* kAllowingReply = "Skewpoise|Can|Proceed|1";
constexpr const char* kRefusingReply = "Skewpoise|Cannot|Proceed|0";

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8642;
    bool refuse = false;
    std::string serveDirectory;  // the web build's page, served beside the boot answer
};

bool ParsePort(const char* text, int& port) {
    const char* end = text + std::strlen(text);
    int value = -1;
    const auto [stop, ec] = std::from_chars(text, end, value);
    if (ec != std::errc() || stop != end || value < 0 || value > 65535) return false;
    port = value;
    return true;
}

int Usage(FILE* out, int status) {
    std::fputs("usage: skewpoise-boot-endpoint [--port N] [--host ADDRESS] [--refuse] [--serve DIR]\n"
               "  --port N          port to listen on (default 8642; 0 picks a free one)\n"
               "  --host ADDRESS    address to listen on (default 127.0.0.1)\n"
               "  --refuse          answer every boot request with a refusal\n"
               "  --serve DIR       also serve the files of DIR (the web version of the game) at /\n",
               out);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") return Usage(stdout, 0);
        if (argument == "--refuse") {
            settings.refuse = true;
        } else if (argument == "--port" && i + 1 < argc) {
            if (!ParsePort(argv[++i], settings.port)) {
                std::fprintf(stderr, "skewpoise-boot-endpoint: --port expects 0 to 65535, got '%s'\n", argv[i]);
                return 2;
            }
        } else if (argument == "--serve" && i + 1 < argc) {
            settings.serveDirectory = argv[++i];
        } else if (argument == "--host" && i + 1 < argc) {
            settings.host = argv[++i];
        } else {
            std::fprintf(stderr, "skewpoise-boot-endpoint: unknown or incomplete option '%s'\n", argv[i]);
            return Usage(stderr, 2);
        }
    }

    BootEndpoint server;
    const std::string reply = settings.refuse ? kRefusingReply : kAllowingReply;
    server.Post(kPath, [&reply](const httplib::Request& request, httplib::Response& response) {
        // Only the boot gate's own question gets an answer of the protocol.
        if (!request.has_param("iD") || request.get_param_value("iD") != "PING") {
            response.status = 400;
            response.set_content("expected the form field iD=PING", "text/plain");
            return;
        }
        response.set_content(reply, "text/plain");
    });
    // The page asks the boot question of its own origin, so the server that answers it serves the page:
    // the regular files of the folder and nothing a link inside it points to elsewhere.
    if (!settings.serveDirectory.empty()) {
        char* resolved = realpath(settings.serveDirectory.c_str(), nullptr);
        struct stat status {};
        if (!resolved || stat(resolved, &status) != 0 || !S_ISDIR(status.st_mode)) {
            std::free(resolved);
            std::fprintf(stderr, "skewpoise-boot-endpoint: cannot serve '%s': not a directory\n",
                         settings.serveDirectory.c_str());
            return 2;
        }
        const std::string root = resolved;
        std::free(resolved);
        server.Get(R"(/.*)", [root](const httplib::Request& request, httplib::Response& response) {
            std::string content;
            const std::optional<std::string> file = FileInside(root, request.path);
            if (!file || !ReadRegularFile(*file, content)) {
                response.status = 404;
                response.set_content("not found", "text/plain");
                return;
            }
            response.set_content(std::move(content), ContentType(*file));
        });
    }
    // The question is tiny; a large body is not one.
    server.set_payload_max_length(4096);

    int port = settings.port;
    if (port == 0) {
        port = server.bind_to_any_port(settings.host);
    } else if (!server.bind_to_port(settings.host, port)) {
        port = -1;
    }
    if (port > 0) server.WidenBacklog();
    if (port <= 0) {
        std::fprintf(stderr, "skewpoise-boot-endpoint: cannot listen on %s:%d\n", settings.host.c_str(),
                     settings.port);
        return 1;
    }
    std::printf("skewpoise-boot-endpoint: listening on http://%s:%d%s (%s)\n", settings.host.c_str(), port, kPath,
                settings.refuse ? "refusing" : "allowing");
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
