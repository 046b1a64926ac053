#pragma once
#include <cstdint>

#include "Platform/Pravix/ClassBuilder.h"
#include "managed/game/services/GameItem.h"

namespace Game
{
// The item kind whose type names a roster place.
class KindFourItem : public GameItem
{
    PRAVIX_OBJECT(KindFourItem, GameItem)
public:
    KindFourItem() = default;

    // 0 → 2, 1 → 0, 2 → 1, 3 → 4, any other value → 3.
    static int32_t ToRosterIndex(int32_t typeValue);

    PRAVIX_FIELD(typeValue, pravix::kFieldPublic, int32_t) = 0;
};
} // namespace Game
