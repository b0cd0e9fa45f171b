/*
 * Runs child processes for tests and hands out a loopback port. The constructor forks the server
 * and waits for its first output line to learn the port it chose, and the destructor stops that
 * same child; RunCommand instead runs a shell command to its end and collects what it printed.
 */
#include "helpers/EndpointProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace skew::test {

EndpointProcess::EndpointProcess(bool refuse, const std::vector<std::string>& moreArguments) {
    std::vector<std::string> arguments{SKEW_ENDPOINT_BINARY, "--port", "0"};
    if (refuse) arguments.emplace_back("--refuse");
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    // These pointers lead into the strings of arguments, so that vector must not change from here
    // until execv.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(SKEW_ENDPOINT_BINARY, argv.data());
        // Reached only when execv fails; _exit leaves the parent's copied stdio buffers unflushed.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies before printing gives fgets an end of
    // file instead of an endless wait.
    close(out[1]);
    if (m_pid < 0) {
        close(out[0]);
        return;
    }
    // The server prints one line once it listens: "... listening on http://127.0.0.1:PORT/...".
    FILE* reader = fdopen(out[0], "r");
    char line[512] = {};
    if (reader && std::fgets(line, sizeof line, reader)) {
        if (const char* colon = std::strstr(line, "127.0.0.1:")) m_port = std::atoi(colon + std::strlen("127.0.0.1:"));
    }
    if (reader) std::fclose(reader);
}

EndpointProcess::~EndpointProcess() {
    if (m_pid <= 0) return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}

RunResult RunCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // The port was left 0 for bind, so the kernel picked one and this call reads it back.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

}  // namespace skew::test
