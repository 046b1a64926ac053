#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/String.h"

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
} // namespace Game
