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

    static pravix::String* HealthSeparator() { return pravix::Literal<"/">(); }
    static pravix::String* RangeSeparator() { return pravix::Literal<"-">(); }
    static pravix::String* PortraitPrefix() { return pravix::Literal<"unit-">(); }
    static pravix::String* MemberPortraitPrefix() { return pravix::Literal<"look00-">(); }
    static pravix::String* PortraitSuffix() { return pravix::Literal<"_rest_00">(); }
    static pravix::String* ObjectPowerText() { return pravix::Literal<"-">(); }
    // The two values: one placeholder.
    static pravix::String* ValueFormat() { return pravix::Literal<"{0:F2}">(); }
    static pravix::String* TurnsLeftKey() { return pravix::Literal<"effectTurnsLeft">(); }
    static pravix::String* TurnsPlaceholder() { return pravix::Literal<"{turns}">(); }
    static pravix::String* LineEnd() { return pravix::Literal<"\n">(); }

    // Refreshes the effect icons once a unit is shown, then starts its successor.
    pravix::Routine MakeIconRoutine();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The pointer over the panel keeps it up while it is still clearly shown.
    PRAVIX_MESSAGE(void, OnHover, bool over);

    pravix::Ref<KiteWidget> fadeWidget;
    pravix::Ref<KiteSpriteBase> healthFill;
    pravix::Ref<KiteSpriteBase> previewFill;
    pravix::Ref<UILabel> healthLabel;
    pravix::Ref<UILabel> nameLabel;
    pravix::Ref<KiteSprite> portrait;
    pravix::Ref<GridUnit> inspectedUnit;
    pravix::Ref<ActionResolver> inspectedObject;
    pravix::Ref<UILabel> memberValueLabel;
    pravix::Ref<UILabel> rateLabel;
    pravix::Ref<UILabel> powerLabel;
    pravix::Ref<TessalyEngine::GameObject> iconPrefab;
    pravix::Ref<TessalyEngine::Component> iconParent;
    pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::GameObject>>> iconsByKey;
    float timer = 0;
    float showTime = 1.5f;
    float colliderThreshold = 0.7f;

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
