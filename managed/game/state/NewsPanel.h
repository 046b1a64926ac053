#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class TvFilterBase;
class UILabel;

// A modal panel that shows the news downloaded when it opens, or the download's error. While it is open it
// holds the pointer picker's focus, closes on the device's back control and eases the main camera's screen
// filter off; closing puts the filter back in full.
class NewsPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NewsPanel, TessalyEngine::PravixBehaviour)
public:
    NewsPanel() = default;

    static constexpr pravix::TextConstant<"No news today: "> ErrorPrefix{};

    PRAVIX_MESSAGE(void, OnEnable);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(screenEffect, pravix::kFieldPublic, pravix::Ref<TvFilterBase>);
    PRAVIX_FIELD(address, pravix::kFieldPublic,
                 pravix::Ref<pravix::String>) = pravix::Literal<"https://www.tessaly.net/news.txt">();
};
} // namespace Game
