// The boot endpoint the game asks before it starts: answers the form post of the boot gate with an
// allowing reply, or with a refusing one when started with --refuse. Runs on 127.0.0.1 by default, the
// one place where the game accepts plain http.
#include <httplib.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kPath = "/SkewpoiseCollection/boot.php";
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

    httplib::Server server;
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
    // The page asks the boot question of its own origin, so the server that answers it serves the page.
    if (!settings.serveDirectory.empty()) {
        server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
        server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
        if (!server.set_mount_point("/", settings.serveDirectory)) {
            std::fprintf(stderr, "skewpoise-boot-endpoint: cannot serve '%s': not a directory\n",
                         settings.serveDirectory.c_str());
            return 2;
        }
    }
    // The question is tiny; a large body is not one.
    server.set_payload_max_length(4096);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);

    int port = settings.port;
    if (port == 0) {
        port = server.bind_to_any_port(settings.host);
    } else if (!server.bind_to_port(settings.host, port)) {
        port = -1;
    }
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
