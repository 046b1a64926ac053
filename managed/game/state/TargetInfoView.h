#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Component.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ActionResolver;
class GridUnit;
class KiteSprite;
class KiteSpriteBase;
class KiteWidget;
class UILabel;

// The battle panel of the unit (or other target) under the pointer: portrait, name, health bar with a
// preview of the pending damage, power range, two values and the icons of its timed effects. It fades out
// shortly after the target goes. The message feed owns it. Main thread only.
class TargetInfoView : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TargetInfoView, TessalyEngine::PravixBehaviour)
public:
    TargetInfoView() = default;

    static constexpr pravix::TextConstant<"/"> HealthSeparator{};
    static constexpr pravix::TextConstant<"-"> RangeSeparator{};
    static constexpr pravix::TextConstant<"unit-"> PortraitPrefix{};
    static constexpr pravix::TextConstant<"look00-"> MemberPortraitPrefix{};
    static constexpr pravix::TextConstant<"_rest_00"> PortraitSuffix{};
    static constexpr pravix::TextConstant<"-"> ObjectPowerText{};
    // The two values: one placeholder.
    static constexpr pravix::TextConstant<"{0:F2}"> ValueFormat{};
    static constexpr pravix::TextConstant<"effectTurnsLeft"> TurnsLeftKey{};
    static constexpr pravix::TextConstant<"{turns}"> TurnsPlaceholder{};
    static constexpr pravix::TextConstant<"\n"> LineEnd{};

    // Refreshes the effect icons once a unit is shown, then starts its successor.
    pravix::Routine MakeIconRoutine();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The pointer over the panel keeps it up while it is still clearly shown.
    PRAVIX_MESSAGE(void, OnHover, bool over);

    PRAVIX_FIELD(fadeWidget, pravix::kFieldPublic, pravix::Ref<KiteWidget>);
    PRAVIX_FIELD(healthFill, pravix::kFieldPublic, pravix::Ref<KiteSpriteBase>);
    PRAVIX_FIELD(previewFill, pravix::kFieldPublic, pravix::Ref<KiteSpriteBase>);
    PRAVIX_FIELD(healthLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(portrait, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(inspectedUnit, pravix::kFieldPublic, pravix::Ref<GridUnit>);
    PRAVIX_FIELD(inspectedObject, pravix::kFieldPublic, pravix::Ref<ActionResolver>);
    PRAVIX_FIELD(memberValueLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rateLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(powerLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(iconPrefab, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(iconParent, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Component>);
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::GameObject>>> iconsByKey;
    PRAVIX_FIELD(timer, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(showTime, pravix::kFieldPublic, float) = 1.5f;
    PRAVIX_FIELD(colliderThreshold, pravix::kFieldPublic, float) = 0.7f;

private:
    // The unit is shown in the party's phase, between waves never, while it stands and the HUD is up.
    bool ShowsUnit();
    void ShowHealth(ActionResolver* info);
    void EaseFills(ActionResolver* info, int32_t damage);
    void RefreshIcons();

    // The target last shown: the fading panel goes on reading its health, so that a target that falls, or is
    // let go as the strike on it is chosen, reads what the strike left it with rather than what it had.
    pravix::Ref<ActionResolver> shown;
};
} // namespace Game
