#include "Platform/Pravix/Heap.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/ActorDefinition.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TraitDefinition.h"

namespace Game
{
namespace
{
using pravix::String;

// The stats each getter reads. Both attacks share theirs.
constexpr pravix::TextConstant<"pointsA"> AttackPoints{};
constexpr pravix::TextConstant<"percentA"> AttackPercent{};
constexpr pravix::TextConstant<"pointsB"> MaxPoints{};
constexpr pravix::TextConstant<"percentB"> MaxPercent{};
// Of the profile's whole bonus sum.
constexpr pravix::TextConstant<"percentD"> HealthPercent{};
constexpr pravix::TextConstant<"pointsC"> ThirdPoints{};
constexpr pravix::TextConstant<"percentC"> ThirdPercent{};
constexpr pravix::TextConstant<"pointsD"> ChargePoints{};
constexpr pravix::TextConstant<"extra01"> ChargePercent{};
constexpr pravix::TextConstant<"pointsE"> MovePoints{};
constexpr pravix::TextConstant<"pointsF"> SupportPoints{};

int32_t Scaled(int32_t base, int32_t points, float percent)
{
    return TessalyEngine::Mathf::RoundToInteger(static_cast<float>(base + points) * (1.0f + percent));
}
} // namespace

template <class Fold> void TeamMember::ForEachBonus(Fold fold)
{
    EnsureStarted();
    fold(actor->stats.Get());
    equipment->ForEach([&](const int32_t&, const pravix::Ref<GameItem>& item) { fold(item->GetTotalStats()); });
    const int32_t stage = PlayerProfile::GetCurrentSlot();
    for (int32_t i = 0; i < actions->Count(); i++)
    {
        ActionScriptBase* action = (*actions)[i];
        if (action->equipped && action->unlockLevel <= stage)
            fold(action->stats.Get());
    }
}

int32_t TeamMember::GetIntBonus(String* key)
{
    return SumBonus(key, &StatBlock::GetWhole);
}

float TeamMember::GetFloatBonus(String* key)
{
    return SumBonus(key, &StatBlock::GetFraction);
}

template <class T> T TeamMember::SumBonus(String* key, T (StatBlock::*read)(String* name))
{
    T sum = 0;
    ForEachBonus(
        [&](StatBlock* block)
        {
            if (block != nullptr)
                sum += (block->*read)(key);
        });
    return sum;
}

int32_t TeamMember::GetAttackValue()
{
    return Scaled(trait->baseAttack, GetIntBonus(AttackPoints()), GetFloatBonus(AttackPercent()));
}

int32_t TeamMember::GetAttackValueB()
{
    return Scaled(trait->baseAttackB, GetIntBonus(AttackPoints()), GetFloatBonus(AttackPercent()));
}

int32_t TeamMember::RollAttackValue()
{
    return TessalyEngine::Random::Range(GetAttackValue(), GetAttackValueB());
}

int32_t TeamMember::GetMaxValue()
{
    const float profilePercent = PlayerProfile::Instance()->GetBonusStats()->GetFraction(HealthPercent());
    return Scaled(trait->baseMax, GetIntBonus(MaxPoints()), GetFloatBonus(MaxPercent()) + profilePercent);
}

int32_t TeamMember::GetThirdValue()
{
    return Scaled(trait->baseThird, GetIntBonus(ThirdPoints()), GetFloatBonus(ThirdPercent()));
}

float TeamMember::GetRateValue()
{
    const float rate = (trait->baseRate + GetFloatBonus(pravix::Literal<"rateA">())) *
                       (1.0f + GetFloatBonus(pravix::Literal<"rateBoostA">()));
    return rate < 0.95f ? rate : 0.95f;
}

float TeamMember::GetRateA()
{
    const float rate = (trait->baseRateA + GetFloatBonus(pravix::Literal<"rateB">())) *
                       (1.0f + GetFloatBonus(pravix::Literal<"rateBoostB">()));
    return rate < 1.0f ? rate : 1.0f;
}

float TeamMember::GetRateB()
{
    const float rate = (trait->baseRateB + GetFloatBonus(pravix::Literal<"rateD">())) *
                       (1.0f + GetFloatBonus(pravix::Literal<"rateBoostD">()));
    return rate < 1.0f ? rate : 1.0f;
}

float TeamMember::GetRateC()
{
    return (trait->baseRateC + GetFloatBonus(pravix::Literal<"rateC">())) *
           (1.0f + GetFloatBonus(pravix::Literal<"rateBoostC">()));
}

int32_t TeamMember::GetScaledStat()
{
    return Scaled(trait->baseCharge, GetIntBonus(ChargePoints()), GetFloatBonus(ChargePercent()));
}

int32_t TeamMember::GetMoveRange()
{
    return trait->baseMove + GetIntBonus(MovePoints());
}

int32_t TeamMember::GetSupportRadius()
{
    return GetIntBonus(SupportPoints()) + 2;
}

float TeamMember::GetBonusFactor(String* key)
{
    return 1.0f + GetFloatBonus(key);
}

int32_t TeamMember::GetGrantedActionValue()
{
    pravix::Ref<GameItem> item;
    // An equipment screen may ask before the member's first frame built its equipment: nothing is worn yet.
    if (equipment.Get() == nullptr || !equipment->TryGetValue(MemberItem::kActionSlot, item) || item.Get() == nullptr)
        return 0;
    StatBlock* total = item->GetTotalStats();
    return Scaled(total->grantedAction->alternateValue, 0, total->actionValueBonus);
}

float TeamMember::GetStatBonusA()
{
    return GetFloatBonus(pravix::Literal<"extra02">());
}
float TeamMember::GetStatBonus()
{
    return GetFloatBonus(pravix::Literal<"extra03">());
}
float TeamMember::GetStatBonusB()
{
    return GetFloatBonus(pravix::Literal<"extra04">());
}
float TeamMember::GetStatBonusC()
{
    return GetFloatBonus(pravix::Literal<"extra05">());
}
float TeamMember::GetStatBonusD()
{
    return GetFloatBonus(pravix::Literal<"extra06">());
}
float TeamMember::GetStatBonusE()
{
    return GetFloatBonus(pravix::Literal<"extra07">());
}
float TeamMember::GetStatBonusF()
{
    return GetFloatBonus(pravix::Literal<"extra08">());
}
float TeamMember::GetStatBonusG()
{
    return GetFloatBonus(pravix::Literal<"extra09">());
}
float TeamMember::GetStatBonusH()
{
    return GetFloatBonus(pravix::Literal<"extra10">());
}
float TeamMember::GetStatBonusI()
{
    return GetFloatBonus(pravix::Literal<"extra11">());
}
} // namespace Game
