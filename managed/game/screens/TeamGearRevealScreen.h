#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/game/content/TeamRevealScreen.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// The team reveal with each member's slot-2 item: the icons appear over the burst cards and drop away
// while the card group fades, before the plates and the title. Main thread only.
class TeamGearRevealScreen : public TeamRevealScreen
{
    PRAVIX_OBJECT(TeamGearRevealScreen, TeamRevealScreen)
public:
    using IconList = pravix::List<pravix::Ref<KiteSprite>>;

    TeamGearRevealScreen() = default;

    static constexpr int32_t kIconSlot = 2;
    static constexpr pravix::TextConstant<"Plain Charm"> DefaultIconItem{};
    static constexpr pravix::TextConstant<"burstOuter"> OuterBurstEffect{};
    static constexpr pravix::TextConstant<"burstInner"> InnerBurstEffect{};
    static constexpr pravix::TextConstant<"GearShown"> IconsSound{};
    static constexpr pravix::TextConstant<"GearDrop"> DropSound{};
    static constexpr pravix::TextConstant<"PlatesShown"> PlatesSound{};
    static constexpr pravix::TextConstant<"TitleShown"> TitleSound{};
    // The burst of each card: outer, inner, centre, inner, outer.
    static pravix::String* BurstEffectOf(int32_t index);

    pravix::Routine MakeRevealRoutine() override;

    PRAVIX_FIELD(itemIcons, pravix::kFieldPublic, pravix::Ref<IconList>);
    PRAVIX_FIELD(extraObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

protected:
    void SetUpMember(int32_t index, TeamMember* member, TessalyEngine::Color plateColour) override;
    void HideExtras() override;

private:
    void SetIconsShown(bool shown);
    static void PlaySound(pravix::String* name);
};
} // namespace Game
