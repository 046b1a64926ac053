#include "Runtime/CloudServices/CloudWebServicesManager.h"

#include <algorithm>
#include <new>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/CloudServices/CloudServicesLoopSteps.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Transfer/SafeReadTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

using TessalyEngine::CloudWebService::kCloudServiceTypeCount;
using TessalyEngine::CloudWebService::kCloudServiceUnknown;

ClassTypeRecord CloudWebServicesManager::s_TypeRecord;

void CloudWebServicesManager::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(MakeClassRegistration<CloudWebServicesManager>(
        &GlobalGameManager::s_TypeRecord, kClassID, "CloudWebServicesManager", "", false));
}

CloudWebServicesManager::CloudWebServicesManager(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode)
{
}

void CloudWebServicesManager::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.OpenField("Base", "CloudWebServicesManager", this, kNoMetaFlags);
    transfer.CloseField();
}

void CloudWebServicesManager::TransferSafeRead(SafeReadTransfer& transfer)
{
    SafeReadTransfer::ConversionFunction conversion = nullptr;
    const int found = transfer.OpenField("Base", "CloudWebServicesManager", conversion, false);
    if (found == 0)
        return;
    if (found < 0 && conversion != nullptr)
        conversion(this, transfer);
    transfer.CloseField();
}

CloudWebServicesManager::~CloudWebServicesManager()
{
    // Taken out first: a release that destroys its handler takes it out of the map.
    std::map<int32_t, CloudServiceHandler*> handlers;
    handlers.swap(m_Handlers);
    for (auto& [type, handler] : handlers)
        handler->Release();
    m_UpdateList.clear();
}

CloudWebServicesManager::CloudServiceHandler* CloudWebServicesManager::GetOrCreateHandler(CloudServiceType type)
{
    const auto found = m_Handlers.find(type);
    if (found != m_Handlers.end())
        return found->second;
    if (type <= kCloudServiceUnknown || type >= kCloudServiceTypeCount)
        return nullptr;
    void* memory = AllocateWithLabel(sizeof(CloudServiceHandler), 16, kMemCloudService, 0, __FILE__, __LINE__);
    CloudServiceHandler* handler = new (memory) CloudServiceHandler(*this, type);
    m_Handlers.emplace(type, handler);
    return handler;
}

void CloudWebServicesManager::UpdateHandlers()
{
    for (auto it = m_UpdateList.begin(); it != m_UpdateList.end();)
    {
        CloudServiceHandler* handler = *it;
        if (handler->Update())
            it = m_UpdateList.erase(it);
        else
            ++it;
    }
}

void CloudWebServicesManager::AddToUpdateList(CloudServiceHandler& handler)
{
    if (std::find(m_UpdateList.begin(), m_UpdateList.end(), &handler) == m_UpdateList.end())
        m_UpdateList.push_back(&handler);
}

void CloudWebServicesManager::RemoveFromUpdateList(CloudServiceHandler& handler)
{
    m_UpdateList.remove(&handler);
}

void CloudWebServicesManager::RemoveHandler(CloudServiceHandler& handler)
{
    RemoveFromUpdateList(handler);
    const auto found = m_Handlers.find(handler.GetType());
    if (found != m_Handlers.end() && found->second == &handler)
        m_Handlers.erase(found);
}

CloudWebServicesManager* CloudWebServicesManager::Get()
{
    return static_cast<CloudWebServicesManager*>(GameManagerByIndex(kCloudWebServicesManager));
}

void CloudServicesUpdateStep()
{
    if (CloudWebServicesManager* manager = CloudWebServicesManager::Get())
        manager->UpdateHandlers();
    UpdateHardwareStatsReport();
}
