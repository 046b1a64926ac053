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

    static pravix::String* CounterSeparator() { return pravix::Literal<" / ">(); }
    static pravix::String* RewardCaptionKey() { return pravix::Literal<"episodeReward">(); }
    static pravix::String* InfoCaptionKey() { return pravix::Literal<"episodeInfo">(); }
    static pravix::String* CaptionSeparator() { return pravix::Literal<": ">(); }
    static pravix::String* LineBreak() { return pravix::Literal<"\n">(); }
    static pravix::String* TooltipSeparator() { return pravix::Literal<" - ">(); }
    static pravix::String* PortraitPart() { return pravix::Literal<"_full">(); }
    static pravix::String* PortraitReplacement() { return pravix::Literal<"_face">(); }
    static pravix::String* FallbackPortrait() { return pravix::Literal<"portrait_unknown">(); }
    static pravix::String* OpponentPrefix() { return pravix::Literal<"Opponents/">(); }
    static pravix::String* OpponentSpriteSuffix() { return pravix::Literal<"_idle1">(); }
    static pravix::String* OpponentAnimationSuffix() { return pravix::Literal<"_idle">(); }
    static pravix::String* NoGoalsKey() { return pravix::Literal<"episodeNoGoals">(); }
    static pravix::String* GoalColour() { return pravix::Literal<"[f0d070]">(); }
    static pravix::String* GoalCaptionKey() { return pravix::Literal<"episodeGoals">(); }
    static pravix::String* GroupCaptionKey() { return pravix::Literal<"episodeGoalGroup">(); }
    static pravix::String* GoalCaptionGap() { return pravix::Literal<" ">(); }
    static pravix::String* GroupOpening() { return pravix::Literal<" (">(); }
    static pravix::String* GroupSeparator() { return pravix::Literal<"/">(); }
    static pravix::String* GroupClosing() { return pravix::Literal<")[-]\n">(); }
    static pravix::String* GoalLinePrefix() { return pravix::Literal<"- ">(); }
    static pravix::String* UnreadTitleKey() { return pravix::Literal<"episodeUnreadTitle">(); }
    static pravix::String* UnreadColour() { return pravix::Literal<"[c0392b]">(); }
    static pravix::String* UnreadTextKey() { return pravix::Literal<"episodeUnreadText">(); }
    static pravix::String* UnreadOptionKey() { return pravix::Literal<"episodeUnreadOption">(); }
    static pravix::String* UnreadAnswer() { return pravix::Literal<"OnUnreadAnswer">(); }
    static pravix::String* StartSound() { return pravix::Literal<"EpisodeStart">(); }
    static pravix::String* StagePanelName() { return pravix::Literal<"Stage">(); }
    static pravix::String* OtherPanelName() { return pravix::Literal<"Inbox">(); }
    static pravix::String* NoOfferText() { return pravix::Literal<"EpisodeSelectScreen: nothing on offer in ">(); }
    static pravix::String* NoOfferNextText() { return pravix::Literal<" before ">(); }
    static constexpr float kMarkerStep = -8.0f;
    static constexpr int32_t kRosterMarkers = 5;

    // The flow controller's offer list; none without a flow controller.
    static EntryList* GetEpisodes();
    static void SetEpisodes(EntryList* episodes);

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, OnDisable);
    PRAVIX_MESSAGE(void, Update);
    void ShowEpisode(int32_t index);
    void ShowNextGoalGroup();
    void Next() { Step(1); }
    void Previous() { Step(-1); }
    void StartEpisode();
    void Back();
    void OpenOther();
    // The unread-mail pop-up's one answer: nothing more to do.
    void OnUnreadAnswer(int32_t) {}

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
