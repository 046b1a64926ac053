#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class ContentEntry;
class KiteSprite;
class KiteWidget;
class UILabel;

// The episodes the current stage offers, one at a time with its texts, reward, the members that may take
// part, its opponent and its goals group by group; starting one saves and loads the battle. Unread mail
// refuses the start. The goal walk visits at most the groups the episode has. Main thread only.
class EpisodeSelectScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EpisodeSelectScreen, TessalyEngine::PravixBehaviour)
public:
    using EntryList = pravix::List<pravix::Ref<ContentEntry>>;

    EpisodeSelectScreen();

    static constexpr pravix::TextConstant<" / "> CounterSeparator{};
    static constexpr pravix::TextConstant<"episodeReward"> RewardCaptionKey{};
    static constexpr pravix::TextConstant<"episodeInfo"> InfoCaptionKey{};
    static constexpr pravix::TextConstant<": "> CaptionSeparator{};
    static constexpr pravix::TextConstant<"\n"> LineBreak{};
    static constexpr pravix::TextConstant<" - "> TooltipSeparator{};
    static constexpr pravix::TextConstant<"_full"> PortraitPart{};
    static constexpr pravix::TextConstant<"_face"> PortraitReplacement{};
    static constexpr pravix::TextConstant<"portrait_unknown"> FallbackPortrait{};
    static constexpr pravix::TextConstant<"Opponents/"> OpponentPrefix{};
    static constexpr pravix::TextConstant<"_idle1"> OpponentSpriteSuffix{};
    static constexpr pravix::TextConstant<"_idle"> OpponentAnimationSuffix{};
    static constexpr pravix::TextConstant<"episodeNoGoals"> NoGoalsKey{};
    static constexpr pravix::TextConstant<"[f0d070]"> GoalColour{};
    static constexpr pravix::TextConstant<"episodeGoals"> GoalCaptionKey{};
    static constexpr pravix::TextConstant<"episodeGoalGroup"> GroupCaptionKey{};
    static constexpr pravix::TextConstant<" "> GoalCaptionGap{};
    static constexpr pravix::TextConstant<" ("> GroupOpening{};
    static constexpr pravix::TextConstant<"/"> GroupSeparator{};
    static constexpr pravix::TextConstant<")[-]\n"> GroupClosing{};
    static constexpr pravix::TextConstant<"- "> GoalLinePrefix{};
    static constexpr pravix::TextConstant<"episodeUnreadTitle"> UnreadTitleKey{};
    static constexpr pravix::TextConstant<"[c0392b]"> UnreadColour{};
    static constexpr pravix::TextConstant<"episodeUnreadText"> UnreadTextKey{};
    static constexpr pravix::TextConstant<"episodeUnreadOption"> UnreadOptionKey{};
    static constexpr pravix::TextConstant<"OnUnreadAnswer"> UnreadAnswer{};
    static constexpr pravix::TextConstant<"EpisodeStart"> StartSound{};
    static constexpr pravix::TextConstant<"Inbox"> OtherPanelName{};
    static constexpr pravix::TextConstant<"EpisodeSelectScreen: nothing on offer in "> NoOfferText{};
    static constexpr pravix::TextConstant<" before "> NoOfferNextText{};
    static constexpr float kMarkerStep = -8.0f;
    static constexpr int32_t kRosterMarkers = 5;

    // The flow controller's offer list; none without a flow controller.
    static EntryList* GetEpisodes();
    static void SetEpisodes(EntryList* episodes);

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, ShowEpisode, int32_t index);
    PRAVIX_MESSAGE(void, ShowNextGoalGroup);
    PRAVIX_MESSAGE(void, Next) { Step(1); }
    PRAVIX_MESSAGE(void, Previous) { Step(-1); }
    PRAVIX_MESSAGE(void, StartEpisode);
    PRAVIX_MESSAGE(void, Back);
    PRAVIX_MESSAGE(void, OpenOther);
    // The unread-mail pop-up's one answer: nothing more to do.
    PRAVIX_MESSAGE(void, OnUnreadAnswer, int32_t) {}

    PRAVIX_FIELD(titleLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(descriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(rewardLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(portraitSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(opponentSprite, pravix::kFieldPublic, pravix::Ref<KiteSprite>);
    PRAVIX_FIELD(memberMarkers, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<KiteWidget>>>);
    PRAVIX_FIELD(goalLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(silhouetteBadge, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(specialMarker, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(previousArrow, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(nextArrow, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(unreadBadge, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(counterLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(goalGroupIndex, pravix::kFieldPublic, int32_t) = -1;

private:
    void Step(int32_t delta);
    void ShowMarkers(ContentEntry* episode);
    void ShowPortrait(ContentEntry* episode);
    void ShowOpponent(ContentEntry* episode);
    static bool HasUnread();
    // The goals' descriptions of the group as lines; "" when none has one.
    static pravix::String* GroupLines(ContentEntry* episode, int32_t group);
};
} // namespace Game
