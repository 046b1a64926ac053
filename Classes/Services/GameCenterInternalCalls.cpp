#include "Classes/Services/GameCenterInternalCalls.h"

#include "Classes/Services/GameCenterAchievements.h"
#include "Classes/Services/GameCenterBridge.h"
#include "Classes/Services/GameCenterScreens.h"
#include "Classes/Services/GcLeaderboardBridge.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCallEntry.h"
#include "managed/engine/ServiceInternalCallList.h"

void RegisterGameCenterInternalCalls()
{
    const TessalyEngine::InternalCallEntry entries[] = {TESSALY_GAME_CENTER_INTERNAL_CALLS(
        TESSALY_INTERNAL_CALL_ENTRY) TESSALY_GC_LEADERBOARD_INTERNAL_CALLS(TESSALY_INTERNAL_CALL_ENTRY)};
    for (const TessalyEngine::InternalCallEntry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}
