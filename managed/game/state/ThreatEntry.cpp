#include "managed/game/state/ThreatEntry.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(ThreatEntry, pravix::Object) {}

namespace Game
{
ThreatEntry::ThreatEntry(GridUnit* target, float baseWeight)
    : memberId(target->memberId), weight(baseWeight), unit(target)
{
}
} // namespace Game
