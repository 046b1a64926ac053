#pragma once
#include <list>
#include <map>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/CloudServices/CloudServiceHandler.h"

// The process's cloud service handlers (manager table index 20), one per service type, updated once
// per frame in the order they were initialised. Stores no fields. Main thread.
class CloudWebServicesManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(CloudWebServicesManager)

public:
    using CloudServiceHandler = TessalyEngine::CloudWebService::CloudServiceHandler;
    using CloudServiceType = TessalyEngine::CloudWebService::CloudServiceType;
    static constexpr int32_t kClassID = 301;

    CloudWebServicesManager(MemLabel label, ObjectCreationMode creationMode);
    ~CloudWebServicesManager() override;

    // No fields: an empty "Base" of this class's own type.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;

    // Null for the unknown type and for values outside the types; a new handler is not updated
    // until it is initialised.
    CloudServiceHandler* GetOrCreateHandler(CloudServiceType type);
    // Each handler of the update list; those whose update says so leave it.
    void UpdateHandlers();

    void AddToUpdateList(CloudServiceHandler& handler);
    void RemoveFromUpdateList(CloudServiceHandler& handler);
    void RemoveHandler(CloudServiceHandler& handler);
    size_t GetUpdateListCount() const { return m_UpdateList.size(); }

    // The loaded manager, or null.
    static CloudWebServicesManager* Get();

private:
    std::map<int32_t, CloudServiceHandler*> m_Handlers;
    std::list<CloudServiceHandler*> m_UpdateList;
};
