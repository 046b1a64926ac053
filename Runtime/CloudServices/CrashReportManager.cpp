#include "Runtime/CloudServices/CrashReportManager.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/CloudServices/CrashReportUploader.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/CloudServices/TessalyConnectSettings.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

using TessalyEngine::CloudWebService::CrashReportUploader;
using TessalyEngine::CloudWebService::TessalyConnectService;

ClassTypeRecord CrashReportManager::s_TypeRecord;

void CrashReportManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<CrashReportManager>(
        &GlobalGameManager::s_TypeRecord, kClassID, "CrashReportManager", "", false));
}

CrashReportManager::CrashReportManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
    EngineCallbacks::Get().playerSessionChanged.Register(&OnSessionStateChanged);
    m_SessionCallbackRegistered = true;
}

CrashReportManager::~CrashReportManager()
{
    if (m_SessionCallbackRegistered)
    {
        EngineCallbacks::Get().playerSessionChanged.Unregister(&OnSessionStateChanged);
        m_SessionCallbackRegistered = false;
    }
    delete m_Uploader;
    m_Uploader = nullptr;
}

void CrashReportManager::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.OpenField("Base", "CrashReportManager", this, kNoMetaFlags);
    transfer.CloseField();
}

void CrashReportManager::TransferSafeRead(SafeReadTransfer& transfer)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    const int found = transfer.OpenField("Base", "CrashReportManager", conversion, false);
    if (found == 0)
        return;
    if (found < 0 && conversion != nullptr)
        conversion(this, transfer);
    transfer.CloseField();
}

void CrashReportManager::OnSessionStateChanged(const PlayerSessionValues& values)
{
    if (CrashReportManager* manager = static_cast<CrashReportManager*>(GameManagerByIndex(kCrashReportManager)))
        manager->ChangeSessionState(values.state);
}

void CrashReportManager::ChangeSessionState(int32_t state)
{
    switch (state)
    {
    case TessalyConnectService::kSessionPaused:
        if (m_Uploader != nullptr)
            m_Uploader->Flush();
        break;
    case TessalyConnectService::kSessionStarted:
    {
        const PlayerSettings* player = GetPlayerSettings();
        const TessalyConnectSettings* settings =
            static_cast<TessalyConnectSettings*>(GameManagerByIndex(kTessalyConnectSettingsManager));
        if (m_Uploader != nullptr || player == nullptr || player->cloudProjectId.empty() || settings == nullptr)
            break;
        const CrashReportingSettings& crashReporting =
            const_cast<TessalyConnectSettings*>(settings)->GetCrashReportingSettings();
        if (crashReporting.m_Enabled)
            m_Uploader = new CrashReportUploader(crashReporting.m_EventUrl, player->cloudProjectId);
        break;
    }
    case TessalyConnectService::kSessionStopped:
        delete m_Uploader;
        m_Uploader = nullptr;
        break;
    default:
        break;
    }
}
