#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class ActionScriptBase;
class KiteSprite;
class KiteSpriteAnimation;
class SpriteView;
class TeamMember;
class UILabel;

// One roster member at a time: its looks, name, trait, statistics and actor on the first page, and on the
// second its actions by tier, one chosen per tier. Tiers above the campaign stage are locked. The shown
// member, its roster place and the equipment slot chosen are shared with the equipment screens. A member
// place outside the roster is an index failure. Main thread only.
class MemberInfoPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberInfoPanel, TessalyEngine::PravixBehaviour)
public:
    using ObjectList = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;
    using TransformList = pravix::List<pravix::Ref<TessalyEngine::Transform>>;
    using ViewList = pravix::List<pravix::Ref<SpriteView>>;

    MemberInfoPanel();

    static constexpr int32_t kNoMember = -1;
    static constexpr int32_t kTierCount = 5;
    static constexpr float kAnimationSeconds = 4.0f;

    static constexpr pravix::TextConstant<"Roster"> StatsPanelName{};
    static constexpr pravix::TextConstant<"Management"> BackPanelName{};
    static constexpr pravix::TextConstant<" - "> NameSeparator{};
    static constexpr pravix::TextConstant<"traitTitle_"> TraitTitlePrefix{};
    static constexpr pravix::TextConstant<""> TraitPrefix{};
    static constexpr pravix::TextConstant<" - "> RangeSeparator{};
    static constexpr pravix::TextConstant<"%"> PercentSuffix{};
    static constexpr pravix::TextConstant<"figure_"> FigurePrefix{};
    static constexpr pravix::TextConstant<"idle"> PlainLookEffect{};
    static constexpr pravix::TextConstant<"cheer"> AlternateLookEffect{};
    static constexpr pravix::TextConstant<"actorLevel"> ActorLevelKey{};
    static constexpr pravix::TextConstant<"{0}"> LevelPlaceholder{};
    static constexpr pravix::TextConstant<"\n"> ActorInfoSeparator{};
    static constexpr pravix::TextConstant<"look00-"> PortraitPrefix{};
    static constexpr pravix::TextConstant<"_idle_00"> PortraitSuffix{};
    static constexpr pravix::TextConstant<"OnMemberShown"> ExtraPageMessage{};
    static constexpr pravix::TextConstant<"actionPassive"> PassiveKey{};
    static constexpr pravix::TextConstant<"actionNoCharge"> NoRoundsKey{};
    static constexpr pravix::TextConstant<"actionRounds"> RoundsKey{};
    static constexpr pravix::TextConstant<"{0}"> RoundsPlaceholder{};
    static constexpr pravix::TextConstant<"{1}"> ValuePlaceholder{};
    static constexpr pravix::TextConstant<"actionChosen"> ChosenKey{};
    static constexpr pravix::TextConstant<"actionLocked"> LockedKey{};
    static constexpr pravix::TextConstant<"{0}"> TierPlaceholder{};
    static constexpr pravix::TextConstant<"Choose"> ChooseSound{};
    static constexpr pravix::TextConstant<"tierChosen"> TierMarkerSprite{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, ShowMember, int32_t index);
    void ShowActions(int32_t index);
    void SelectAction(pravix::String* name, bool force);
    PRAVIX_MESSAGE(void, OnActionIconClicked, pravix::String* name) { SelectAction(name, false); }
    PRAVIX_MESSAGE(void, OnTierClicked, int32_t tier);
    PRAVIX_MESSAGE(void, OnEquipClicked);
    PRAVIX_MESSAGE(void, OnActionsPageClicked);
    PRAVIX_MESSAGE(void, OnCloseClicked);
    PRAVIX_MESSAGE(void, ShowStatsPage);
    PRAVIX_MESSAGE(void, ShowExtraPage);

    // Actions of these tiers, not hidden by name, get an icon.
    static bool IsShownAction(ActionScriptBase* action);
    // The charge rounds the action takes: its scaled value over the charge per round, rounded up; 0 without
    // a charge per round.
    static int32_t RoundsFor(int32_t scaledValue, int32_t chargePerRound);

    PRAVIX_FIELD(nameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(traitLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(nameLabelB, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(bodyAnimation, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(bodyAnimationB, pravix::kFieldPublic, pravix::Ref<KiteSpriteAnimation>);
    PRAVIX_FIELD(attackLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(maxValueLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(chargeLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rateALabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rateLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(moveLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rateBLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actorTitleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actorInfoLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actorDescriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(portrait, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(actionDescriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actionNameLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actionValueLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(actionIcon, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(views, pravix::kFieldPublic, pravix::Ref<ViewList>);
    PRAVIX_FIELD(viewsB, pravix::kFieldPublic, pravix::Ref<ViewList>);
    PRAVIX_FIELD(tabs, pravix::kFieldPublic, pravix::Ref<ObjectList>);
    PRAVIX_FIELD(tabMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(tierRows, pravix::kFieldPublic, pravix::Ref<TransformList>);
    PRAVIX_FIELD(iconTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(lockTemplate, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(icons, pravix::kFieldPublic, pravix::Ref<ObjectList>);
    PRAVIX_FIELD(selectionMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(selectedIcon, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(selectionFrame, pravix::kFieldPublic, pravix::Ref<TessalyEngine::Transform>);
    PRAVIX_FIELD(statusLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(selectedName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(tierMarkers, pravix::kFieldPublic, pravix::Ref<ObjectList>);
    PRAVIX_FIELD(equipButton, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(statsPage, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(actionsPage, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(extraPage, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(animationTimer, pravix::kFieldPublic, float) = kAnimationSeconds;

    static inline pravix::Ref<TeamMember> shownMember;
    static inline int32_t shownIndex = kNoMember;
    static inline int32_t selectedSlot = 0;
    static inline bool extraPageShown = false;
    static inline pravix::Ref<MemberInfoPanel> instance;

private:
    void ShowStats(TeamMember* member);
    void ShowActor(TeamMember* member);
    void LayOutTabs(int32_t index);
    void LayOutRows();
    void PlaceTierMarkers(TeamMember* member);
    void MoveFrameTo(TessalyEngine::GameObject* icon);
    void RestartFigures();
    TessalyEngine::GameObject* FindIcon(pravix::String* name);
    ActionScriptBase* FindAction(pravix::String* name);
    ActionScriptBase* EnabledShownAction(int32_t tier);
    static void SetShown(TessalyEngine::GameObject* object, bool shown);
};
} // namespace Game
