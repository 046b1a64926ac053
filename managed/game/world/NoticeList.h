#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/world/NoticeEntry.h"

namespace Game
{
// The notices the player has unlocked. One per scene, found or made on first use. Main thread only.
class NoticeList : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(NoticeList, TessalyEngine::PravixBehaviour)
public:
    using Entries = pravix::List<pravix::Ref<NoticeEntry>>;

    NoticeList();

    static constexpr pravix::TextConstant<"NoticeList"> ObjectName{};
    static NoticeList* Instance();
    int32_t CountUnread() const;

    PRAVIX_FIELD(unlockedNotices, pravix::kFieldPublic, pravix::Ref<Entries>);
};
} // namespace Game
