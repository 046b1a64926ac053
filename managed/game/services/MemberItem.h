#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// The item kind made for one member type.
class MemberItem : public GameItem
{
    PRAVIX_OBJECT(MemberItem, GameItem)
public:
    MemberItem() = default;

    static constexpr int32_t kAnyMember = 7;
    static constexpr int32_t kActionSlot = 2;

    // The unit id of the member type the item is made for, kAnyMember for any.
    PRAVIX_FIELD(memberId, pravix::kFieldPublic, int32_t) = 0;
    // The equipment slot it takes; kActionSlot holds the item that grants a scripted action.
    PRAVIX_FIELD(slot, pravix::kFieldPublic, int32_t) = 0;
    // The sprite variant a member wearing it shows.
    PRAVIX_FIELD(look, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
