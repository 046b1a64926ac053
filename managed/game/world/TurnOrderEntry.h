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

    static pravix::String* UnitNamePrefix() { return pravix::Literal<"unit_">(); }
    static pravix::String* UnitNameTable() { return pravix::Literal<"Units">(); }
    static pravix::String* PortraitPrefix() { return pravix::Literal<"unit-">(); }
    static pravix::String* MemberPortraitPrefix() { return pravix::Literal<"look00-">(); }
    static pravix::String* PortraitSuffix() { return pravix::Literal<"_rest_00">(); }
    static pravix::String* BadgePrefix() { return pravix::Literal<"badge_">(); }
    static pravix::String* BadgeSuffix() { return pravix::Literal<"">(); }
    static pravix::String* HealthLabelSeparator() { return pravix::Literal<"% ">(); }
    static pravix::String* AcceptSound() { return pravix::Literal<"turn_accept">(); }
    static pravix::String* RefusalSound() { return pravix::Literal<"turn_refuse">(); }
    static constexpr float kSoundVolume = 0.7f;
    static constexpr float kHealthEase = 0.2f;

    // The hint's texts.
    static pravix::String* TitleSeparator() { return pravix::Literal<" - ">(); }
    static pravix::String* KindPrefix() { return pravix::Literal<"kind_">(); }
    static pravix::String* KindTable() { return pravix::Literal<"Kinds">(); }
    static pravix::String* LineSeparator() { return pravix::Literal<"\n">(); }
    static pravix::String* ValueSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* RangeSeparator() { return pravix::Literal<"-">(); }
    static pravix::String* HealthSeparator() { return pravix::Literal<"/">(); }
    static pravix::String* HeadingLead() { return pravix::Literal<"\n">(); }
    static pravix::String* HeadingKey() { return pravix::Literal<"stat_heading">(); }
    static pravix::String* HealthKey() { return pravix::Literal<"stat_health">(); }
    static pravix::String* PowerKey() { return pravix::Literal<"stat_power">(); }
    static pravix::String* CriticalKey() { return pravix::Literal<"stat_critical">(); }
    static pravix::String* CounterKey() { return pravix::Literal<"stat_counter">(); }
    static pravix::String* EvasionKey() { return pravix::Literal<"stat_evasion">(); }
    static pravix::String* ChargeKey() { return pravix::Literal<"stat_charge">(); }
    static pravix::String* FloatFormat() { return pravix::Literal<"{0:F2}">(); }
    static pravix::String* TurnsLeftKey() { return pravix::Literal<"effectTurnsLeft">(); }
    static pravix::String* TurnsPlaceholder() { return pravix::Literal<"{turns}">(); }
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
