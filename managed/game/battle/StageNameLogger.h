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

    static constexpr pravix::TextConstant<"Stage: "> OpeningText{};
    static constexpr pravix::TextConstant<"."> ClosingText{};
};
} // namespace Game
