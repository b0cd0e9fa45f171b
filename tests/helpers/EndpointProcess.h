#pragma once
#include <string>
#include <vector>
#include <sys/types.h>

namespace skew::test {

// The bundled boot endpoint server running as a child process on a free port of 127.0.0.1; stopped
// (SIGTERM, then reaped) at scope end.
class EndpointProcess {
public:
    explicit EndpointProcess(bool refuse = false, const std::vector<std::string>& moreArguments = {});
    ~EndpointProcess();
    EndpointProcess(const EndpointProcess&) = delete;
    EndpointProcess& operator=(const EndpointProcess&) = delete;

    bool IsRunning() const { return m_port > 0; }
    int Port() const { return m_port; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// The result of a program run through the shell: its exit status (-1 when it did not exit) and stdout.
struct RunResult {
    int status = -1;
    std::string out;
};
RunResult RunCommand(const std::string& command);

// A port of 127.0.0.1 that was free a moment ago (bound, then closed without listening).
int FreePort();

}  // namespace skew::test
