#include <type_traits>

#include "Platform/Pravix/Enum.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/ItemStatTables.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/world/StatKind.h"

namespace Game
{
namespace gameitemrolldetail
{
constexpr const char* kOrdinaryNames[] = {"pointsA", "pointsB", "rateB", "rateC", "rateA", "pointsD"};
// The action slot's list adds its own stat in second place.
constexpr const char* kSpecialNames[] = {"pointsA", "actionPower", "pointsB", "rateB", "rateC", "rateA", "pointsD"};
constexpr int32_t kLastTableLevel = 7;
} // namespace gameitemrolldetail
using namespace gameitemrolldetail;

int32_t GameItem::RollStep(int32_t roll, int32_t luck)
{
    const int32_t sum = roll + luck;
    return sum <= 30 ? -1 : sum >= 81 ? 1 : 0;
}

void GameItem::RollStats()
{
    const bool special = IsActionSlotMemberItem();
    for (int32_t r = 0; r < rollCount; r++)
    {
        const int32_t roll = TessalyEngine::Random::Range(0, 100);
        const int32_t step = RollStep(roll, PlayerProfile::Instance()->GetBonusStats()->rollLuck);
        ItemStatTables::Table* table = special ? ItemStatTables::GetTableB() : ItemStatTables::GetTableA();
        const int32_t count = special ? static_cast<int32_t>(std::extent_v<decltype(kSpecialNames)>)
                                      : static_cast<int32_t>(std::extent_v<decltype(kOrdinaryNames)>);
        pravix::String* name =
            pravix::Str((special ? kSpecialNames : kOrdinaryNames)[TessalyEngine::Random::Range(0, count)]);
        StatKind kind = StatKind::pointsA;
        pravix::Ref<pravix::List<int32_t>> row;
        if (!pravix::Enum::TryParse(name, kind) || !table->TryGetValue(static_cast<int32_t>(kind), row))
        {
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(pravix::Literal<"GameItem: no stat to roll named ">(), name));
            continue;
        }
        // A level 0 item stepping down, or one at the tables' end stepping up, stays on the table.
        const int32_t index = TessalyEngine::Mathf::ClampRange(level + step, 0, kLastTableLevel);
        if (!rolledStats->SetRolled(name, (*row)[index]))
            TessalyEngine::Debug::WriteError(
                pravix::String::Concat(pravix::Literal<"GameItem: no stat to roll named ">(), name));
    }
}
} // namespace Game
