#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// A modal panel that downloads a text from its web address when it opens and shows it in its label. While it
// holds the pointer picker's focus it keeps the board from picking and closes on the device's back control.
class WebTextPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(WebTextPanel, TessalyEngine::PravixBehaviour)
public:
    WebTextPanel() = default;

    static constexpr pravix::TextConstant<"Loading..."> LoadingText{};
    static constexpr pravix::TextConstant<"Could not load the page: "> ErrorPrefix{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(address, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"https://www.tessaly.net/notes.txt">();
};
} // namespace Game
