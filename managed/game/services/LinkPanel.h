#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class TvFilterBase;

// A modal panel with two web links. While it holds the pointer picker's focus it blocks picking and closes
// on the device's back control or the Escape key; while it is open the main camera's screen filter eases
// off, and it is back in full once the panel closes.
class LinkPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LinkPanel, TessalyEngine::PravixBehaviour)
public:
    LinkPanel() = default;

    static constexpr pravix::TextConstant<"https://www.tessaly.net/news"> FirstAddress{};
    static constexpr pravix::TextConstant<"https://www.tessaly.net/support"> SecondAddress{};
    static constexpr int32_t kEscapeKey = 27;

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);
    // The link buttons.
    PRAVIX_MESSAGE(void, OpenFirstLink);
    PRAVIX_MESSAGE(void, OpenSecondLink);

    PRAVIX_FIELD(screenFilter, pravix::kFieldPublic, pravix::Ref<TvFilterBase>);
};
} // namespace Game
