#pragma once
#include <cstdint>

#include "managed/engine/Color.h"
#include "managed/engine/Vector3.h"

namespace Game
{
// The values a tween takes where its table says nothing.
struct TweenDefaults
{
    static constexpr float duration = 1.0f;
    static constexpr float delaySeconds = 0.0f;
    static constexpr int32_t colorProperty = 0;
    static constexpr int32_t easeCode = 16;
    static constexpr bool useLocal = false;
    static constexpr int32_t spaceCode = 1;
    static constexpr int32_t faderDepth = 999999;
    static constexpr bool ignoreTimeScale = false;
    static constexpr TessalyEngine::Vector3 upAxis = TessalyEngine::Vector3(0.0f, 1.0f, 0.0f);
    // A follow call's smoothing time: its duration times the factor, else the default.
    static constexpr float updateTimeFactor = 0.05f;
    static constexpr float updateTimeDefault = 0.05f;
    // How far ahead in progress a path move's facing point runs.
    static constexpr float pathLookAhead = 0.05f;
    // What path sketches draw in without a colour of their own.
    static constexpr TessalyEngine::Color color = TessalyEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
};
} // namespace Game
