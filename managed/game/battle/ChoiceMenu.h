#pragma once
#include "Platform/Pravix/List.h"
#include "managed/engine/Component.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/filters/TvFilterArcade.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

namespace Game
{
// Game.ChoiceMenu: a three-entry menu that the controller's stick drives while it holds the pointer's
// focus: a push past 0.9 moves the index once, within the items, and puts the pointer 0.22 right of the
// item. Only ShowChoice changes the highlight and the description. On the title scene it fades the main
// camera's Arcade filter out while it runs, and back in when it goes.
class ChoiceMenu : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ChoiceMenu, TessalyEngine::PravixBehaviour)
public:
    using ItemList = pravix::List<pravix::Ref<TessalyEngine::Component>>;

    ChoiceMenu();

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    void ShowChoice(int32_t choice);
    void Highlight(int32_t item);
    void Close();

    static pravix::String* ChoiceKey(int32_t choice);
    static constexpr pravix::TextConstant<"General"> TextTable{};
    static constexpr pravix::TextConstant<"Title"> FadingSceneName{};
    // The pointer's place right of the chosen item.
    static constexpr float kPointerOffset = 0.22f;
    static constexpr int32_t kCloseControl = 16;

    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<ItemList>);
    PRAVIX_FIELD(index, pravix::kFieldPublic, int32_t) = 0;
    PRAVIX_FIELD(stickLatch, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(descriptionLabel, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(cameraFilter, pravix::kFieldPublic, pravix::Ref<TvFilterArcade>);

private:
    TessalyEngine::Vector3 ItemPosition(int32_t item);
};
} // namespace Game
