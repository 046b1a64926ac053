#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/services/HoverTooltip.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/services/TextTemplate.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/state/UnitEffectBase.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"
#include "managed/game/world/LabelTextPair.h"
#include "managed/game/world/TurnOrderEntry.h"

namespace Game
{
using pravix::String;
using TessalyEngine::Color;
using TessalyEngine::GameObject;
using TessalyEngine::Mathf;
using TessalyEngine::Object;

namespace
{
String* Text(String* key, String* table)
{
    return LanguageSettings::Instance()->GetTextOr(key, table, String::Empty());
}

String* Decimal(float value)
{
    auto* arguments = pravix::Array<pravix::Ref<pravix::Object>>::New(1);
    (*arguments)[0] = pravix::BoxValue(value);
    return String::Format(TurnOrderEntry::FloatFormat(), arguments);
}

// "<line separator><stat name><value separator><value>".
String* StatLine(String* key, String* value)
{
    String* name = String::Concat(TurnOrderEntry::LineSeparator(), Text(key, TextTableNames::General()));
    return String::Concat(String::Concat(name, TurnOrderEntry::ValueSeparator()), value);
}

String* Range(int32_t low, String* separator, int32_t high)
{
    return String::Concat(String::Concat(pravix::Int32::ToString(low), separator), pravix::Int32::ToString(high));
}
} // namespace

pravix::Routine TurnOrderEntry::MakeRefreshRoutine()
{
    // One routine and one wait for the entry's life: a routine started anew each time would make its
    // frame, its record and its wait every refresh.
    pravix::Ref<TessalyEngine::WaitForSeconds> pause =
        pravix::NewObject<TessalyEngine::WaitForSeconds>(kRefreshSeconds);
    for (;;)
    {
        if (Object::IsAlive(unit))
        {
            RefreshHint();
            RefreshLook();
            RefreshIcons();
        }
        co_yield pause.Get();
    }
}

void TurnOrderEntry::RefreshHint()
{
    // An entry without a hint display has nobody to read the texts, so it looks none up.
    LabelTextPair* hint = GetComponent<LabelTextPair>();
    if (hint == nullptr)
        return;
    ActionResolver* info = unit->GetInfo();
    const bool withMember = Object::IsAlive(member);
    String* title = nullptr;
    if (withMember)
    {
        String* kindKey = String::Concat(KindPrefix(), member->GetTraitName()->ToLowerInvariant());
        title = String::Concat(String::Concat(TextTemplate::ExpandNames(member->GetName()), TitleSeparator()),
                               Text(kindKey, KindTable()));
    }
    else
        title = TextTemplate::ExpandNames(
            Text(String::Concat(UnitNamePrefix(), pravix::Int32::ToString(unit->contentIndex)), UnitNameTable()));

    String* body = String::Concat(String::Concat(Text(HealthKey(), TextTableNames::General()), ValueSeparator()),
                                  Range(info->health, HealthSeparator(), info->maxHealth));
    body = String::Concat(body, String::Concat(HeadingLead(), Text(HeadingKey(), TextTableNames::General())));
    if (withMember)
    {
        body = String::Concat(
            body, StatLine(PowerKey(), Range(member->GetAttackValue(), RangeSeparator(), member->GetAttackValueB())));
        body = String::Concat(body, StatLine(CriticalKey(), Decimal(member->GetRateB())));
        body = String::Concat(body, StatLine(CounterKey(), Decimal(Mathf::MaxOf(member->GetRateA(), 0.0f))));
        body = String::Concat(body, StatLine(EvasionKey(), Decimal(Mathf::MaxOf(member->GetRateValue(), 0.0f))));
        body = String::Concat(body, StatLine(ChargeKey(), pravix::Int32::ToString(member->GetScaledStat())));
    }
    else
    {
        body =
            String::Concat(body, StatLine(PowerKey(), Range(unit->attackValue, RangeSeparator(), unit->attackValueB)));
        body = String::Concat(body, StatLine(CriticalKey(), Decimal(unit->rateB)));
        body = String::Concat(body, StatLine(CounterKey(), Decimal(Mathf::MaxOf(unit->rateA, 0.0f))));
        // An opposing unit's evasion shows as it is, below 0 too.
        body = String::Concat(body, StatLine(EvasionKey(), Decimal(info->evasion)));
    }
    hint->firstText = title;
    hint->secondText = body;
}

void TurnOrderEntry::RefreshLook()
{
    GameStateHub* hub = GameStateHub::Instance();
    const Color portraitColor = portrait->GetColor();
    if (!IsSelectable() && !hub->inputLocked && !hub->introRunning)
    {
        frame->SetColor(Color(0.3f, 0.3f, 0.3f, 0.3f));
        portrait->SetColor(Color(portraitColor.r, portraitColor.g, portraitColor.b, 0.6f));
    }
    else
    {
        frame->SetColor(Color(1, 1, 1, 1));
        portrait->SetColor(Color(portraitColor.r, portraitColor.g, portraitColor.b, 1));
    }
    const bool alive = unit->GetInfo()->health > 0;
    roundIndicator2->SetActive(alive && !unit->moved && !unit->done);
    roundIndicator1->SetActive(alive && !unit->acted && !unit->done);
}

void TurnOrderEntry::RefreshIcons()
{
    // The lists are the entry's, kept from refresh to refresh.
    if (!m_Effects)
    {
        m_Effects = pravix::NewObject<pravix::List<pravix::Ref<UnitEffectBase>>>();
        m_KeptIcons = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
        m_StaleIcons = pravix::NewObject<pravix::List<pravix::Ref<String>>>();
    }
    pravix::List<pravix::Ref<String>>* kept = m_KeptIcons;
    kept->Clear();
    pravix::List<pravix::Ref<UnitEffectBase>>* effects = m_Effects;
    unit->GetGameObject()->CollectComponentsInChildren<UnitEffectBase>(false, effects);
    for (int32_t i = 0; i < effects->Count(); i++)
    {
        UnitEffectBase* effect = (*effects)[i];
        if (String::IsNullOrEmpty(effect->effectId))
            continue;
        pravix::Ref<GameObject> icon;
        if (!icons->TryGetValue(effect->effectId, icon))
        {
            icon = pravix::Cast<GameObject>(Object::Instantiate(iconPrefab));
            icon->SetActive(true);
            icon->GetTransform()->SetParent(iconRow->GetTransform());
            icon->GetTransform()->SetLocalScale(TessalyEngine::Vector3(1, 1, 1));
            icons->Add(effect->effectId, icon);
        }
        KiteSprite* sprite = icon->GetComponent<KiteSprite>();
        sprite->SetSpriteName(effect->GetIconName());
        sprite->SetWidth(static_cast<int32_t>(kIconSize));
        sprite->SetHeight(static_cast<int32_t>(kIconSize));
        HoverTooltip* hint = icon->GetComponent<HoverTooltip>();
        String* turns = pravix::Int32::ToString(effect->turnsLeft);
        hint->title = effect->GetName();
        hint->description = effect->countsDown
                                ? String::Concat(String::Concat(LanguageSettings::Instance()->GetTextReplaced(
                                                                    TurnsLeftKey(), TextTableNames::General(),
                                                                    TurnsPlaceholder(), turns),
                                                                LineSeparator()),
                                                 effect->GetDescription())
                                : effect->GetDescription();
        icon->GetComponentInChildren<UILabel>()->SetText(effect->countsDown ? turns : String::Empty());
        kept->Add(effect->effectId);
    }
    pravix::List<pravix::Ref<String>>* stale = m_StaleIcons;
    stale->Clear();
    icons->ForEach(
        [&](const pravix::Ref<String>& key, const pravix::Ref<GameObject>&)
        {
            if (!kept->Contains(key))
                stale->Add(key);
        });
    for (int32_t i = 0; i < stale->Count(); i++)
    {
        Object::Destroy(icons->Get((*stale)[i]));
        icons->Remove((*stale)[i]);
    }
    int32_t n = 0;
    icons->ForEach(
        [&](const pravix::Ref<String>&, const pravix::Ref<GameObject>& icon)
        {
            icon->GetTransform()->SetLocalPosition(TessalyEngine::Vector3(kIconColumn * static_cast<float>(n / 2),
                                                                          kIconRow * static_cast<float>(n % 2), 0));
            n++;
        });
}
} // namespace Game
