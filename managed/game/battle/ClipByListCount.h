#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class KitePanel;
class NoticeList;

// Game.ClipByListCount: on its key, the panel's clip region loses one row for each unlocked notice of the
// scene's notice list, and the object goes back to the panel's top.
class ClipByListCount : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ClipByListCount, TessalyEngine::PravixBehaviour)
public:
    ClipByListCount() = default;

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, Update);

    static constexpr pravix::TextConstant<"l"> RelayoutKey{};

    PRAVIX_FIELD(source, pravix::kFieldPublic, pravix::Ref<NoticeList>);
    PRAVIX_FIELD(baseHeight, pravix::kFieldPublic, float) = 120.0f;
    PRAVIX_FIELD(rowHeight, pravix::kFieldPublic, float) = 10.0f;
    PRAVIX_FIELD(panel, pravix::kFieldPublic, pravix::Ref<KitePanel>);
};
} // namespace Game
