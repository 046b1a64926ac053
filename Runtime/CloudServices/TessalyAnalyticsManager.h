#pragma once
#include "Runtime/BaseClasses/GameManager.h"

struct PlayerSessionValues;

namespace TessalyEngine::Analytics
{
class TessalyAnalytics;
}

// Owns the process's analytics object (manager table index 21), made when the first player session
// starts or a script asks for it. Stores no fields. Main thread.
class TessalyAnalyticsManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(TessalyAnalyticsManager)

public:
    static constexpr int32_t kClassID = 303;

    // Listens to the engine's session list.
    TessalyAnalyticsManager(MemLabel label, ObjectCreationMode creationMode);
    ~TessalyAnalyticsManager() override;

    // No fields: an empty "Base" of this class's own type.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;

    // Made over the process's connect client when absent; the manager keeps one reference.
    TessalyEngine::Analytics::TessalyAnalytics& GetAnalytics();

    static TessalyAnalyticsManager* Get();

private:
    void CreateAnalytics();
    static void OnPlayerSessionStateChanged(void* manager, const PlayerSessionValues& values);

    TessalyEngine::Analytics::TessalyAnalytics* m_Analytics = nullptr;
    bool m_SessionCallbackRegistered = false;
};
