#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/ParticleSystem.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
class TeamMember;

// The five roster members' cards rise from below in a symmetric order, burst, get their coloured name
// plates, and the screen fades to white for the title before the screen removes itself. Marks the current
// slot and entry's reveal as shown. Every list holds at least five elements, element i for roster member i.
// Main thread only.
class TeamRevealScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TeamRevealScreen, TessalyEngine::PravixBehaviour)
public:
    using CardList = pravix::List<pravix::Ref<SpriteView>>;
    using WidgetList = pravix::List<pravix::Ref<KiteWidget>>;

    TeamRevealScreen() = default;

    static constexpr int32_t kMemberCount = 5;
    static constexpr float kPlateBrightening = 1.2f;
    static constexpr pravix::TextConstant<"teamRevealShown"> ShownKeyPrefix{};
    static constexpr pravix::TextConstant<"_"> ShownKeySeparator{};
    static constexpr pravix::TextConstant<"RevealArrival"> ArrivalSound{};
    static constexpr pravix::TextConstant<"Titles/"> TitleFolder{};
    static constexpr pravix::TextConstant<"title-"> TitleSpritePrefix{};
    static constexpr pravix::TextConstant<"_still"> TitleStillSuffix{};
    static constexpr pravix::TextConstant<"_intro"> TitleIntroSuffix{};
    static constexpr pravix::TextConstant<"_loop"> TitleLoopSuffix{};
    static constexpr pravix::TextConstant<"Dawn"> DefaultTitleName{};
    static constexpr pravix::TextConstant<"cheer"> CardEffect{};
    static constexpr pravix::TextConstant<"burst"> BurstEffect{};
    // The game-data key of the reveal's flag for the slot and entry.
    static pravix::String* ShownKey(int32_t slot, int32_t entry);
    // Whether the reveal of the current slot and entry has been shown.
    static bool WasShown();
    // The key of the current slot and entry.
    static pravix::String* CurrentShownKey();
    // The scene that shows the team's reveal before a battle of an entry whose reveal was not yet shown.
    static constexpr pravix::TextConstant<"TeamReveal"> SceneName{};

    PRAVIX_MESSAGE(void, Start);
    void SetTitleName(pravix::String* name) { titleName = name; }
    virtual pravix::Routine MakeRevealRoutine();

    PRAVIX_FIELD(memberCards, pravix::kFieldPublic, pravix::Ref<CardList>);
    PRAVIX_FIELD(namePlates, pravix::kFieldPublic, pravix::Ref<WidgetList>);
    PRAVIX_FIELD(plateGlows, pravix::kFieldPublic, pravix::Ref<WidgetList>);
    PRAVIX_FIELD(sparkle, pravix::kFieldPublic, pravix::Ref<TessalyEngine::ParticleSystem>);
    PRAVIX_FIELD(titleObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(finalObject, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(titleName, pravix::kFieldPublic, pravix::Ref<pravix::String>) = DefaultTitleName();

protected:
    // The member's own part of the set-up, after its card and plates.
    virtual void SetUpMember(int32_t index, TeamMember* member, TessalyEngine::Color plateColour);
    // Hidden with the title at set-up.
    virtual void HideExtras() {}
    // Shows the card and slides it up from y = -1 to its place in 1 s.
    void Rise(int32_t index);
    void StartCardEffect(int32_t index, pravix::String* effect);
    void ShowTitleLoop();
    void SetCardsShown(bool shown);
    void SetPlatesShown(bool shown);
    // The rises both screens open with, kRiseStepSeconds apart: cards 0 and 4, then 1 and 3, then 2 with
    // the sparkle's fall stopped.
    static constexpr int32_t kRiseSteps = 3;
    static constexpr float kRiseStepSeconds = 0.4f;
    void RiseStep(int32_t step);
    static pravix::Ref<TessalyEngine::WaitForSeconds> Wait(float seconds);

private:
    void SetUpTitle();
    static void CreateWhiteFader();
};
} // namespace Game
