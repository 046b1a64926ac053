#include "managed/game/actions/tests/SlowEndEffect.h"

#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(SlowEndEffect, Game::UnitEffectBase) {}

namespace Game
{
std::vector<SlowEndEffect::Span>& SlowEndEffect::Spans()
{
    static std::vector<Span> spans;
    return spans;
}

pravix::Routine SlowEndEffect::EndRoutine()
{
    const size_t index = Spans().size();
    Spans().push_back({this, TessalyEngine::Time::GetFrameCount(), -1});
    for (int32_t i = 0; i < 3; i++)
        co_yield nullptr;
    Spans()[index].finished = TessalyEngine::Time::GetFrameCount();
    co_yield UnitEffectBase::EndRoutine();
}
} // namespace Game
