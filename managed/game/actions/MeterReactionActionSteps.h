#pragma once

namespace Game
{
namespace MeterReactionActionSteps
{
constexpr float kFinishPause = 0.1f;
} // namespace MeterReactionActionSteps
} // namespace Game
