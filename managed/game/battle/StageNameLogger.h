#pragma once
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Game.StageNameLogger: logs the name of the current content entry's object when it starts.
class StageNameLogger : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageNameLogger, TessalyEngine::PravixBehaviour)
public:
    StageNameLogger() = default;

    PRAVIX_MESSAGE(void, Start);

    static pravix::String* OpeningText() { return pravix::Literal<"Stage: ">(); }
    static pravix::String* ClosingText() { return pravix::Literal<".">(); }
};
} // namespace Game
