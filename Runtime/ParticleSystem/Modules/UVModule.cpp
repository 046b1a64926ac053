#include "Runtime/ParticleSystem/Modules/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"

namespace
{
// The last frame is never quite reached, so progress stays on the sheet.
constexpr float kLastProgress = 0.9999f;
} // namespace

void UVModule::ResetToDefaults()
{
    enabled = false;
    frameOverTime = MinMaxCurve();
    frameOverTime.minMaxState = kMinMaxCurveCurve;
    frameOverTime.scalar = kLastProgress;
    frameOverTime.SetLinearRamp();
    frameOverTime.BuildOptimized();
    ResetToConstant(startFrame, 0);
    tilesX = 1;
    tilesY = 1;
    animationType = kUVAnimationWholeSheet;
    rowIndex = 0;
    cycles = 1;
    uvChannelMask = -1;
    flipU = 0;
    flipV = 0;
    randomRow = true;
}

void UVModule::CheckConsistency()
{
    animationType = static_cast<UVAnimationType>(std::clamp<int32_t>(animationType, 0, 1));
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    cycles = std::max(std::trunc(cycles), 1.0f);
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    for (MinMaxCurve* curve : {&frameOverTime, &startFrame})
    {
        curve->scalar = curve->scalar < 0 ? 0 : std::min(curve->scalar, kLastProgress);
        curve->BuildOptimized();
    }
    flipU = flipU < 0 ? 0 : std::min(flipU, 1.0f);
    flipV = flipV < 0 ? 0 : std::min(flipV, 1.0f);
}
