#pragma once
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class OptionsMenu;

// The screens between battles: the menu scene's buttons, and the way back on each screen it opens, send
// Open with the name of the scene to go to. The game in play is written first, so that leaving to the title
// (or the player quitting on the next screen) finds on disk what the last screen changed. The menu scene's
// own one settles the last battle's pending result as the menu opens; the options scene's one opens the options
// menu with the scene and goes back to the menu once it is closed. Main thread only.
class ManagementMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ManagementMenu, TessalyEngine::PravixBehaviour)
public:
    ManagementMenu() = default;

    static constexpr pravix::TextConstant<"ManagementMenu: to "> LogPrefix{};
    static constexpr pravix::TextConstant<", "> EntryLogInfix{};
    static constexpr pravix::TextConstant<"ManagementMenu: no battle is open in "> StageDoneLogPrefix{};
    static constexpr pravix::TextConstant<"ManagementMenu: settled the result, coins "> SettledLogPrefix{};
    static constexpr pravix::TextConstant<"Battle"> BattleScene{};
    // The scene of the stage's episodes, which offers what Next Battle would.
    static constexpr pravix::TextConstant<"Episodes"> EpisodesScene{};
    static constexpr pravix::TextConstant<"menu_stage_done_title"> StageDoneTitleKey{};
    static constexpr pravix::TextConstant<"menu_stage_done_text"> StageDoneTextKey{};
    static constexpr pravix::TextConstant<"ManagementMenu: the campaign is won in "> EndingLogPrefix{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    // The battle scene plays whatever entry is current, which after a battle is the one just played: for it
    // Open names the stage and moves the campaign on once its final battle is won, then takes the stage's
    // first open entry afresh (through the stage's dialogue when it has one); with none open it tells that the
    // stage is done, or, in the campaign's final stage, shows the ending panel. Before the episodes' scene it
    // names the stage (and moves the campaign on) as for Next Battle, so that the same entries are on offer.
    PRAVIX_MESSAGE(void, Open, pravix::String* scene);

    PRAVIX_FIELD(settlesResult, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(showsOptions, pravix::kFieldPublic, bool) = false;
    // The index of the campaign's last stage (-1: none) and the ending panel its end shows.
    PRAVIX_FIELD(finalStage, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(endingPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    // By stage index, the name the menu's Next Battle gives the stage (the name its entries are offered
    // under). Past the last name the campaign does not move on from the menu.
    PRAVIX_FIELD(stageNames, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);

private:
    static void SaveGameInPlay();
    void NameStage();
    void OpenNextBattle();

    pravix::Ref<OptionsMenu> options;
};
} // namespace Game
