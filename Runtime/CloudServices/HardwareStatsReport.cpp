#include "Runtime/CloudServices/HardwareStatsReport.h"

#include "Runtime/CloudServices/CloudUserId.h"
#include "Runtime/CloudServices/HardwareStats.h"
#include "Runtime/CloudServices/HardwareStatsSources.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Files/UserDefaultFlags.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/WebRequest/WWW.h"
#include "Runtime/WebRequest/WWWConnection.h"

namespace TessalyEngine::CloudWebService
{
namespace
{
constexpr const char* kStatsDoneKey = "StatsDone";
} // namespace

bool IsHardwareStatsAllowed(bool interactiveSession)
{
    const PlayerSettings* player = GetPlayerSettings();
    return player != nullptr && player->GetSubmitAnalytics() && interactiveSession;
}

WWW* PostHardwareStatsForm(const EngineString& serviceUrl, const char* path, const EngineString& body)
{
    const WWWHeaderMap headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    const EngineString url = serviceUrl + path;
    return CreateWWW(url.c_str(), body.data(), static_cast<int64_t>(body.size()), headers, false, 0, 0, 0);
}

HardwareStatsReport::HardwareStatsReport(ios::UserDefaults& defaults, InteractiveSessionQuery interactiveSession)
    : m_Defaults(defaults), m_InteractiveSession(interactiveSession), m_Salt(kDefaultHardwareStatsSalt)
{
    EngineCallbacks::Get().initializedEngineGraphics.Register(nullptr, &OnGraphicsInitialized, this);
}

HardwareStatsReport::~HardwareStatsReport()
{
    EngineCallbacks::Get().initializedEngineGraphics.Unregister(&OnGraphicsInitialized, this);
    if (m_Request != nullptr)
        ReleaseWWW(m_Request);
}

void HardwareStatsReport::OnGraphicsInitialized(void* report)
{
    static_cast<HardwareStatsReport*>(report)->OnPlayerGraphicsInitialized();
}

void HardwareStatsReport::OnPlayerGraphicsInitialized()
{
    const bool interactive = m_InteractiveSession != nullptr && m_InteractiveSession();
    // Without a transport there is nothing to post, and the report waits for a start that has one.
    if (m_Request != nullptr || !IsHardwareStatsAllowed(interactive) || GetUserDefaultBool(kStatsDoneKey, false) ||
        !WWWConnectionAvailable())
        return;
    HardwareStatsValues values = CollectHardwareStatsValues();
    if (TessalyConnectSettings* settings = GetTessalyConnectSettings())
        values.cloudUserId = GetCloudUserId(settings, m_Defaults, values.cloudProjectId);
    m_Request = PostHardwareStatsForm(m_ServiceUrl, "/HWStats.cgi", HardwareStatsReportBody(values, m_Salt));
    m_AnswerSeen = false;
}

void HardwareStatsReport::Update()
{
    if (m_Request == nullptr || m_AnswerSeen || !m_Request->IsDone())
        return;
    m_AnswerSeen = true;
    const int64_t status = m_Request->GetStatusCode();
    if (status >= 200 && status < 300)
        SetUserDefaultBool(kStatsDoneKey, true);
}
} // namespace TessalyEngine::CloudWebService
