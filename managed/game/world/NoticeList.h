#pragma once
#include <cstdint>

#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// One notice the player has unlocked, read or not yet.
class NoticeEntry : public pravix::Object
{
    PRAVIX_OBJECT(NoticeEntry, pravix::Object)
public:
    NoticeEntry() = default;

    PRAVIX_FIELD(name, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(read, pravix::kFieldPublic, bool) = false;
};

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
