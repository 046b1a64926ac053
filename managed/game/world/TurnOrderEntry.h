#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class GridUnit;
class KiteSprite;
class KiteWidget;
class TeamMember;
class UnitEffectBase;
class UILabel;

// One entry of the turn order bar: the unit's name, portrait, health, two round indicators and a row of
// status icons, with a hint of its stats. Pressing it hands the turn to its unit when it can take it.
class TurnOrderEntry : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TurnOrderEntry, TessalyEngine::PravixBehaviour)
public:
    TurnOrderEntry();

    static constexpr pravix::TextConstant<"unit_"> UnitNamePrefix{};
    static constexpr pravix::TextConstant<"Units"> UnitNameTable{};
    static constexpr pravix::TextConstant<"unit-"> PortraitPrefix{};
    static constexpr pravix::TextConstant<"look00-"> MemberPortraitPrefix{};
    static constexpr pravix::TextConstant<"_rest_00"> PortraitSuffix{};
    static constexpr pravix::TextConstant<"badge_"> BadgePrefix{};
    static constexpr pravix::TextConstant<""> BadgeSuffix{};
    static constexpr pravix::TextConstant<"% "> HealthLabelSeparator{};
    static constexpr pravix::TextConstant<"turn_accept"> AcceptSound{};
    static constexpr pravix::TextConstant<"turn_refuse"> RefusalSound{};
    static constexpr float kSoundVolume = 0.7f;
    static constexpr float kHealthEase = 0.2f;

    // The hint's texts.
    static constexpr pravix::TextConstant<" - "> TitleSeparator{};
    static constexpr pravix::TextConstant<"kind_"> KindPrefix{};
    static constexpr pravix::TextConstant<"Kinds"> KindTable{};
    static constexpr pravix::TextConstant<"\n"> LineSeparator{};
    static constexpr pravix::TextConstant<": "> ValueSeparator{};
    static constexpr pravix::TextConstant<"-"> RangeSeparator{};
    static constexpr pravix::TextConstant<"/"> HealthSeparator{};
    static constexpr pravix::TextConstant<"\n"> HeadingLead{};
    static constexpr pravix::TextConstant<"stat_heading"> HeadingKey{};
    static constexpr pravix::TextConstant<"stat_health"> HealthKey{};
    static constexpr pravix::TextConstant<"stat_power"> PowerKey{};
    static constexpr pravix::TextConstant<"stat_critical"> CriticalKey{};
    static constexpr pravix::TextConstant<"stat_counter"> CounterKey{};
    static constexpr pravix::TextConstant<"stat_evasion"> EvasionKey{};
    static constexpr pravix::TextConstant<"stat_charge"> ChargeKey{};
    static constexpr pravix::TextConstant<"{0:F2}"> FloatFormat{};
    static constexpr pravix::TextConstant<"effectTurnsLeft"> TurnsLeftKey{};
    static constexpr pravix::TextConstant<"{turns}"> TurnsPlaceholder{};
    static constexpr float kRefreshSeconds = 2.0f;
    static constexpr float kIconSize = 6;
    static constexpr float kIconColumn = 8;
    static constexpr float kIconRow = -6;

    // Shows the unit and starts its refresh routine in place of the one running.
    void Bind(GridUnit* shown);
    bool IsSelectable();
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnPress, bool pressed);

    // Every 2 s: the hint, the dimming, the round indicators and the status icons rebuilt, then a new
    // routine in this one's place.
    pravix::Routine MakeRefreshRoutine();
    // The health label: the whole percentage (0 for a maximum of 0), the separator and the health.
    static pravix::String* HealthText(int32_t health, int32_t maxHealth);

    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(portrait, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(kindBadge, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(healthBar, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(healthLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(frame, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(turnMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    PRAVIX_FIELD(roundIndicator1, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(roundIndicator2, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(iconRow, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(iconPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::GameObject>>> icons;
    pravix::Ref<GridUnit> unit;
    pravix::Ref<TeamMember> member;

private:
    void RefreshHint();
    void RefreshLook();
    void RefreshIcons();
    // The one refresh routine of the entry.
    pravix::Ref<TessalyEngine::Coroutine> refresh;
    // The label's text as the last frame left it and the numbers it shows: the frame makes the text again
    // only when they changed.
    pravix::Ref<pravix::String> m_HealthText;
    pravix::Ref<pravix::List<pravix::Ref<UnitEffectBase>>> m_Effects;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_KeptIcons;
    pravix::Ref<pravix::List<pravix::Ref<pravix::String>>> m_StaleIcons;
    int32_t m_ShownHealth = 0;
    int32_t m_ShownMaxHealth = 0;
};
} // namespace Game
