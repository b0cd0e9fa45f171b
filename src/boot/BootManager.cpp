#include "boot/BootManager.h"

#include "boot/BootReply.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace skew {

std::string BootManager::s_endpointBase = SKEW_BOOT_URL;

void BootManager::SetEndpointBase(std::string base) { s_endpointBase = std::move(base); }
const std::string& BootManager::EndpointBase() { return s_endpointBase; }

std::string BootManager::EndpointUrl() {
    std::string base = s_endpointBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/SkewpoiseCollection/boot.php";
}

void BootManager::OnStart() { AskBootEndpoint(); }

void BootManager::OnUpdate() {
    if (m_asking && m_request && m_request->done) AskBootEndpoint();
    // Loading replaces the boot scene at the end of this frame; the flag keeps it to one request even so.
    if (m_canProceed && !m_loadRequested) {
        m_loadRequested = true;
        Engine::Get().LoadScene("In Game");
    }
}

void BootManager::AskBootEndpoint() {
    if (!m_asking) {
        HttpClient* client = HttpClient::Default();
        if (client == nullptr) {
            Log("BootManager: no HTTP client to reach the boot endpoint");
            Refuse();
            return;
        }
        // The client's own connect and total time limits bound the wait; a hang ends as a network error.
        m_request = client->PostForm(EndpointUrl(), {{"iD", "PING"}});
        m_asking = true;
        if (!m_request->done) return;  // resumed from OnUpdate once the request has completed
    }
    m_asking = false;
    const HttpClient::Response& response = *m_request;
    if (response.networkError || response.httpError) {
        Log(response.errorText);
        Refuse();
        return;
    }
    const std::vector<std::string> fields = SplitBootReply(response.body);
    Log(BootReplyLogLine(fields));
    if (IsAllowingBootReply(fields)) {
        m_canProceed = true;
        return;
    }
    Refuse();
}

void BootManager::Refuse() {
    m_refused = true;
    if (m_textNotification) m_textNotification->SetActive(true);
}

}  // namespace skew
