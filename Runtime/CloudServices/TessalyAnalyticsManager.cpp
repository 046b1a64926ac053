#include "Runtime/CloudServices/TessalyAnalyticsManager.h"

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/CloudServices/TessalyAnalytics.h"
#include "Runtime/CloudServices/TessalyConnectClient.h"
#include "Runtime/CloudServices/TessalyConnectService.h"
#include "Runtime/Core/Containers/EngineCallbacks.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

ClassTypeRecord TessalyAnalyticsManager::s_TypeRecord;

void TessalyAnalyticsManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<TessalyAnalyticsManager>(
        &GlobalGameManager::s_TypeRecord, kClassID, "TessalyAnalyticsManager", "", false));
}

TessalyAnalyticsManager::TessalyAnalyticsManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
    EngineCallbacks::Get().playerSessionChanged.Register(nullptr, &OnPlayerSessionStateChanged, this);
    m_SessionCallbackRegistered = true;
}

TessalyAnalyticsManager::~TessalyAnalyticsManager()
{
    if (m_SessionCallbackRegistered)
    {
        EngineCallbacks::Get().playerSessionChanged.Unregister(&OnPlayerSessionStateChanged, this);
        m_SessionCallbackRegistered = false;
    }
    if (m_Analytics != nullptr)
    {
        // A script's handler may hold the last reference and drop it from the collector's finaliser thread:
        // the scene and configuration listeners go here, on the main thread.
        if (m_Analytics->IsAttached())
            m_Analytics->Detach();
        m_Analytics->Release();
        m_Analytics = nullptr;
    }
}

void TessalyAnalyticsManager::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.OpenField("Base", "TessalyAnalyticsManager", this, kNoMetaFlags);
    transfer.CloseField();
}

void TessalyAnalyticsManager::TransferSafeRead(SafeReadTransfer& transfer)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    const int found = transfer.OpenField("Base", "TessalyAnalyticsManager", conversion, false);
    if (found == 0)
        return;
    if (found < 0 && conversion != nullptr)
        conversion(this, transfer);
    transfer.CloseField();
}

void TessalyAnalyticsManager::OnPlayerSessionStateChanged(void* manager, const PlayerSessionValues& values)
{
    TessalyAnalyticsManager* self = static_cast<TessalyAnalyticsManager*>(manager);
    if (values.state == TessalyEngine::CloudWebService::TessalyConnectService::kSessionStarted &&
        self->m_Analytics == nullptr)
        self->CreateAnalytics();
}

void TessalyAnalyticsManager::CreateAnalytics()
{
    m_Analytics =
        new TessalyEngine::Analytics::TessalyAnalytics(TessalyEngine::CloudWebService::ConnectClientInstance());
    m_Analytics->Attach();
}

TessalyEngine::Analytics::TessalyAnalytics& TessalyAnalyticsManager::GetAnalytics()
{
    if (m_Analytics == nullptr)
        CreateAnalytics();
    return *m_Analytics;
}

TessalyAnalyticsManager* TessalyAnalyticsManager::Get()
{
    return static_cast<TessalyAnalyticsManager*>(GameManagerByIndex(kTessalyAnalyticsManager));
}
