#include "managed/game/world/ItemCompareView.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Object.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/ActionScriptBase.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/MemberItem.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(ItemCompareView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using pravix::String;

namespace
{
String* IntText(int32_t value)
{
    return pravix::Int32::ToString(value);
}

String* FloatText(float value)
{
    return pravix::Single::ToString(value, pravix::CultureInfo::InvariantCulture());
}
} // namespace

template <class T> void ItemCompareView::SetRow(int32_t row, T current, T next, String* (*text)(T))
{
    UILabel* currentLabel = (*currentLabels)[row];
    UILabel* newLabel = (*newLabels)[row];
    UILabel* nameLabel = (*nameLabels)[row];
    KiteSprite* arrow = (*arrowSprites)[row];
    newLabel->SetText(text(next));
    TessalyEngine::Color colour = sameColor;
    if (current == next)
    {
        currentLabel->SetText(String::Empty());
        arrow->SetSpriteName(SameArrow());
    }
    else
    {
        currentLabel->SetText(text(current));
        arrow->SetSpriteName(current < next ? BetterArrow() : WorseArrow());
        colour = current < next ? betterColor : worseColor;
    }
    newLabel->SetColor(colour);
    nameLabel->SetColor(colour);
}

void ItemCompareView::SetIntRow(int32_t row, int32_t current, int32_t next)
{
    SetRow<int32_t>(row, current, next, &IntText);
}

void ItemCompareView::SetFloatRow(int32_t row, float current, float next)
{
    SetRow<float>(row, current, next, &FloatText);
}

void ItemCompareView::Show(TeamMember* member, GameItem* candidate)
{
    if (member == nullptr || candidate == nullptr)
        return;
    const int32_t slot = GameItem::AsDerived(candidate)->slot;
    pravix::Ref<GameItem> worn;
    member->equipment->TryGetValue(slot, worn);
    HoverTooltip* texts = GetGameObject()->GetComponent<HoverTooltip>();
    if (worn.Get() != nullptr)
    {
        texts->title =
            LanguageSettings::Instance()->GetTextOr(WornHeadingKey(), TextTableNames::General(), String::Empty());
        texts->description =
            String::Concat(String::Concat(worn->GetLocalizedName(), BodySeparator()), worn->BuildDescription());
    }
    else
    {
        texts->title = EmptyHeading();
        texts->description = EmptyBody();
    }

    StatBlock* next = candidate->GetTotalStats();
    StatBlock* now = worn.Get() != nullptr ? worn->GetTotalStats() : nullptr;
    auto delta = [&]<class T>(T StatBlock::*field) -> T { return next->*field - (now != nullptr ? now->*field : 0); };

    const int32_t attack = member->GetAttackValue();
    SetIntRow(0, attack, attack + delta(&StatBlock::pointsA));
    const int32_t action = member->GetGrantedActionValue();
    int32_t actionNext = action;
    if (TessalyEngine::Object::IsAlive(next->grantedAction))
        actionNext = TessalyEngine::Mathf::RoundToInteger(static_cast<float>(next->grantedAction->alternateValue) *
                                                          (1.0f + next->actionValueBonus));
    SetIntRow(1, action, actionNext);
    const int32_t third = member->GetThirdValue();
    SetIntRow(2, third, third + delta(&StatBlock::pointsE));
    const int32_t maximum = member->GetMaxValue();
    SetIntRow(3, maximum, maximum + delta(&StatBlock::pointsB));
    const int32_t scaled = member->GetScaledStat();
    SetIntRow(4, scaled, scaled + delta(&StatBlock::pointsD));
    const float rateC = member->GetRateB();
    SetFloatRow(5, rateC, rateC + delta(&StatBlock::rateC));
    const float rateA = member->GetRateValue();
    SetFloatRow(6, rateA, rateA + delta(&StatBlock::rateA));
    const float rateB = member->GetRateA();
    SetFloatRow(7, rateB, rateB + delta(&StatBlock::rateB));
}
} // namespace Game
