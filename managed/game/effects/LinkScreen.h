#pragma once

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// A screen of two web links, a text panel a link label opens, and a leave button that goes on to the title.
class LinkScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkScreen, TessalyEngine::PravixBehaviour)
public:
    LinkScreen() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OpenFirstLink);
    PRAVIX_MESSAGE(void, OpenSecondLink);
    // The main panel makes way for the detail panel showing the text; and back.
    PRAVIX_MESSAGE(void, ShowDetail, pravix::String* text);
    PRAVIX_MESSAGE(void, HideDetail);
    // Leaves once, however often it is pressed: notes the screen as seen, fades out and loads the next scene.
    PRAVIX_MESSAGE(void, GoOn);

    static constexpr pravix::TextConstant<"https://www.tessaly.net/"> FirstLink{};
    static constexpr pravix::TextConstant<"https://www.tessaly.net/community"> SecondLink{};
    static constexpr pravix::TextConstant<"linksSeen"> SeenKey{};
    static constexpr pravix::TextConstant<"yes"> SeenValue{};
    static constexpr pravix::TextConstant<"Title"> NextScene{};

    PRAVIX_FIELD(mainPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(detailPanel, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);
    PRAVIX_FIELD(detailText, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(leaving, pravix::kFieldPublic, bool) = false;

private:
    pravix::Routine MakeLeaveRoutine();
};
} // namespace Game
