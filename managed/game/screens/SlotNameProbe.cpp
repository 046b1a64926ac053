#include "managed/game/screens/SlotNameProbe.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/ProbeText.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/state/ConditionRuleFactory.h"

GAME_CLASS(SlotNameProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;
using TessalyEngine::Debug;

void SlotNameProbe::Start()
{
    NameStage(slotName);
}

bool SlotNameProbe::NameStage(String* name)
{
    StageProgress::SetCurrentName(name);
    if (!StageProgress::IsFinaleDone())
    {
        Debug::WriteInfo(ProbeText::ProbeMessageSlotMissing());
        return false;
    }
    Debug::WriteInfo(ProbeText::ProbeMessageSlotFound());
    const bool advanced = StageProgress::Advance();
    Debug::WriteInfo(advanced ? ProbeText::ProbeMessageAdvanced() : ProbeText::ProbeMessageNotAdvanced());
    return advanced;
}
} // namespace Game
