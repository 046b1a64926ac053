#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The in-game menu over any scene: to the title, quit, leave the battle or menu scene, the options. With
// unsaved changes it offers to save first. Where a MenuScaleMarker is loaded it stops time and shrinks. At
// most one is open; it answers the stick and the back button only while first in the focus list.
class PauseMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(PauseMenu, TessalyEngine::PravixBehaviour)
public:
    using EntryList = pravix::List<pravix::Ref<TessalyEngine::Component>>;

    PauseMenu() = default;

    static constexpr pravix::TextConstant<"Menus/Pause"> PrefabPath{};
    static constexpr pravix::TextConstant<"Menus/Save"> SaveScreenPath{};
    static constexpr pravix::TextConstant<"Close"> CloseMessage{};
    static constexpr pravix::TextConstant<"Story"> StoryMarker{};
    static constexpr pravix::TextConstant<"PauseMenu: quitting"> QuitMessage{};

    // Opens the menu, or closes the one that is open; null then.
    static PauseMenu* Open();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDestroy);
    PRAVIX_MESSAGE(void, Close);
    PRAVIX_MESSAGE(void, OpenOptions);
    PRAVIX_MESSAGE(void, ConfirmToTitle);
    PRAVIX_MESSAGE(void, ConfirmQuit);
    PRAVIX_MESSAGE(void, Leave);
    PRAVIX_MESSAGE(void, OnToTitleAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnToTitleSaveAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnQuitAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnQuitSaveAnswer, int32_t option);
    PRAVIX_MESSAGE(void, OnLeaveAnswer, int32_t option);
    // Opens the save screen and, once it is gone, goes to the title or quits as the flags say.
    pravix::Routine LeaveAfterSaveRoutine(bool toTitle, bool quit);

    PRAVIX_FIELD(captionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(inBattleScene, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(inAfterBattleScene, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(selectedIndex, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stickLatched, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(entries, pravix::kFieldPublic, pravix::Ref<EntryList>);

    static inline pravix::Ref<TessalyEngine::GameObject> instance;
    static inline pravix::Ref<TessalyEngine::GameObject> hiddenObject;

private:
    void Ask(const char* titleKey, const char* textKey, bool withCancel, const char* answer);
    void ShowSelection();
    static void QuitNow();
};
} // namespace Game
