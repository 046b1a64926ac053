#include "managed/game/screens/ContentReloadProbe.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/ProbeText.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ConditionRuleFactory.h"

GAME_CLASS(ContentReloadProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Debug;

void ContentReloadProbe::Reload()
{
    Debug::WriteInfo(ProbeText::ProbeMessageReload());
    StageProgress::LoadCurrent();
}
} // namespace Game
