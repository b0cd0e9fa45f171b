#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Handle.h"
#include "platform/net/HttpClient.h"

namespace skew {

// The boot scene's one behaviour: asks the boot endpoint for permission with one form post and loads
// "In Game" only on the allowing reply; on any failure or other reply it shows the notification and
// stays. There is no retry.
class BootManager : public Component {
public:
    // Template fields.
    Ref<GameObject> m_textNotification;  // inactive until a failure; its wording belongs to the scene
    // Run-time fields.
    bool m_canProceed = false;

    void OnStart() override;   // starts AskBootEndpoint
    void OnUpdate() override;  // resumes AskBootEndpoint once its request is done; loads "In Game"

    // True once the endpoint refused or the request failed: the boot scene stays with its notification.
    bool IsRefused() const { return m_refused; }

    // The endpoint's base address (scheme, host, port), a build setting the command line may override.
    static void SetEndpointBase(std::string base);
    static const std::string& EndpointBase();
    // The base plus the endpoint's path.
    static std::string EndpointUrl();

private:
    // A stepwise task: the first step posts the form, the second runs when the request has completed.
    void AskBootEndpoint();
    void Refuse();

    HttpClient::Request m_request;
    bool m_asking = false;
    bool m_refused = false;
    bool m_loadRequested = false;

    static std::string s_endpointBase;
};

}  // namespace skew
