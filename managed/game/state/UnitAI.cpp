#include "managed/game/state/UnitAI.h"

#include <algorithm>
#include <vector>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

GAME_CLASS(UnitAI, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Vector2;
using EntryList = pravix::List<pravix::Ref<ThreatEntry>>;

UnitAI::UnitAI()
    : threats(pravix::NewObject<EntryList>()),
      extraWeights(pravix::NewObject<pravix::List<pravix::Ref<AiActionWeight>>>())
{
}

void UnitAI::Start()
{
    unit = GetComponent<GridUnit>();
    // Entries made before the start (an effect's, say) stay; party units without one get theirs.
    pravix::List<pravix::Ref<GridUnit>>* party = GameStateHub::Instance()->CopyUnits();
    for (int32_t i = 0; i < party->Count(); i++)
        if (FindThreatEntry((*party)[i]) == nullptr)
            AddThreatEntry((*party)[i]);
}

std::optional<float> UnitAI::WeightOf(int32_t memberId) const
{
    switch (memberId)
    {
    case 0:
        return threatWeightC;
    case 1:
        return threatWeightD;
    case 2:
        return threatWeightB;
    case 3:
        return threatWeightE;
    case 4:
        return threatWeightA;
    case 5:
    case 6:
    case 7:
    case 15:
        return threatWeightF;
    default:
        return std::nullopt;
    }
}

void UnitAI::AddThreatEntry(GridUnit* target)
{
    if (target->GetInfo()->health < 0)
        return;
    const std::optional<float> weight = WeightOf(target->memberId);
    if (!weight.has_value())
        return;
    threats->Add(pravix::NewObject<ThreatEntry>(target, *weight));
}

ThreatEntry* UnitAI::FindThreatEntry(GridUnit* target)
{
    for (int32_t i = 0; i < threats->Count(); i++)
        if ((*threats)[i]->unit.Get() == target)
            return (*threats)[i];
    return nullptr;
}

void UnitAI::UpdateThreat()
{
    pravix::List<pravix::Ref<GridUnit>>* party = GameStateHub::Instance()->CopyUnits();
    const Vector2 own(unit->cellX, unit->cellY);
    const float cut = PlayerProfile::Instance()->lowHealthThreatCut;
    for (int32_t i = 0; i < party->Count(); i++)
    {
        GridUnit* target = (*party)[i];
        ThreatEntry* entry = FindThreatEntry(target);
        if (entry == nullptr)
        {
            AddThreatEntry(target);
            continue;
        }
        const float distance = GridBoard::DiagonalDistance(Vector2(target->cellX, target->cellY), own);
        ActionResolver* info = target->GetInfo();
        if (distance > static_cast<float>(sightRadius) || info->health < 1 || !info->detectable)
        {
            entry->score = -1;
            continue;
        }
        const bool weak = static_cast<float>(info->health) / static_cast<float>(info->maxHealth) < 0.25f;
        entry->score = (1.0f / distance + entry->weight) - (weak ? cut : 0.0f);
    }
    std::vector<pravix::Ref<ThreatEntry>> ordered;
    for (int32_t i = 0; i < threats->Count(); i++)
        ordered.push_back((*threats)[i]);
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a->score > b->score; });
    threats->Clear();
    for (const auto& entry : ordered)
        threats->Add(entry);
}

void UnitAI::AddThreat(GridUnit* target, int32_t amount)
{
    // A unit met since the last update (a fresh summon) has no entry yet: nothing to raise.
    ThreatEntry* entry = FindThreatEntry(target);
    if (entry == nullptr)
        return;
    entry->weight += static_cast<float>(amount);
}

std::optional<Vector2> UnitAI::GetTopTargetCell()
{
    ThreatEntry* top = (*threats)[0];
    if (top->score <= 0)
        return std::nullopt;
    return Vector2(top->unit->cellX, top->unit->cellY);
}

std::optional<Vector2> UnitAI::GetWeakestTargetCell()
{
    std::optional<Vector2> weakest;
    for (int32_t i = 0; i < threats->Count(); i++)
    {
        ThreatEntry* entry = (*threats)[i];
        if (entry->score > 0)
            weakest = Vector2(entry->unit->cellX, entry->unit->cellY);
    }
    return weakest;
}

ActionResolver* UnitAI::GetTopTargetInfo()
{
    ThreatEntry* top = (*threats)[0];
    return top->score > 0 ? top->unit->GetInfo() : nullptr;
}

pravix::Routine UnitAI::MakeTurnRoutine()
{
    co_return;
}

pravix::Routine UnitAI::TurnRoutine()
{
    return MakeTurnRoutine();
}
} // namespace Game
