#pragma once
#include "Runtime/BaseClasses/GameManager.h"

struct PlayerSessionValues;

namespace TessalyEngine::CloudWebService
{
class CrashReportUploader;
}

// Switches the crash report uploader on and off with the player session (manager table index 23):
// a started session with a project id and crash reporting enabled makes one, a pause flushes it, a
// stop removes it. Stores no fields. Main thread.
class CrashReportManager : public GlobalGameManager
{
    TESSALY_DECLARE_OBJECT_CLASS(CrashReportManager)

public:
    static constexpr int32_t kClassID = 304;

    // Listens to the engine's session list.
    CrashReportManager(MemLabel label, ObjectCreationMode creationMode);
    ~CrashReportManager() override;

    // No fields: an empty "Base" of this class's own type.
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void TransferSafeRead(SafeReadTransfer& transfer) override;

    // Null while no session with crash reporting runs.
    TessalyEngine::CloudWebService::CrashReportUploader* GetUploader() const { return m_Uploader; }

    // Acts on the manager of the manager table.
    static void OnSessionStateChanged(const PlayerSessionValues& values);

private:
    void ChangeSessionState(int32_t state);

    TessalyEngine::CloudWebService::CrashReportUploader* m_Uploader = nullptr;
    bool m_SessionCallbackRegistered = false;
};
