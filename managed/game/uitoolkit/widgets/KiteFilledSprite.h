#pragma once
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// An atlas sprite always laid out filled, whatever its stored type says.
class KiteFilledSprite : public KiteSprite
{
    PRAVIX_OBJECT(KiteFilledSprite, KiteSprite)
public:
    KiteFilledSprite() = default;

    DrawType GetType() override { return DrawType::Filled; }
};
} // namespace Game
