#include "Runtime/ParticleSystem/Modules/UVModule.h"

#include <algorithm>
#include <cmath>

#include "Runtime/ParticleSystem/Buffer/ParticleBuffer.h"
#include "Runtime/ParticleSystem/Modules/ModuleDefaults.h"
#include "Runtime/ParticleSystem/Values/ParticleRandom.h"

namespace
{
// The last frame is never quite reached, so progress stays on the sheet.
constexpr float kLastProgress = 0.9999f;

float Fraction(float c)
{
    return c - std::floor(c);
}
} // namespace

void UVModule::Update(const ParticleBuffer& particles, float* sheetPositions) const
{
    const size_t count = particles.GetParticleCount();
    const bool singleRow = animationType == kUVAnimationSingleRow;
    const float rows = float(std::max(tilesY, 1));
    const float columns = float(std::max(tilesX, 1));
    const float rowHeight = singleRow ? columns / (columns * rows) : 1.0f;
    const float fixedRow = singleRow && !randomRow ? float(rowIndex) * rowHeight : 0.0f;
    if (frameOverTime.minMaxState == kMinMaxCurveConstant && startFrame.minMaxState == kMinMaxCurveConstant &&
        !(singleRow && randomRow))
    {
        const float position = fixedRow + Fraction(startFrame.scalar + cycles * frameOverTime.scalar) * rowHeight;
        std::fill(sheetPositions, sheetPositions + count, position);
        return;
    }
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t seed = particles.randomSeed[i];
        const float start = startFrame.Evaluate(0, ParticleRandom01(seed, kUVStartFrameRandomSalt));
        const float progress =
            frameOverTime.Evaluate(particles.agePercent[i] * 0.01f, ParticleRandom01(seed, kUVFrameOverTimeRandomSalt));
        float row = fixedRow;
        // The draw reaches 1 itself, which would be the row past the last.
        if (singleRow && randomRow)
            row = std::min(std::floor(rows * ParticleRandom01(seed, kUVRowRandomSalt)), rows - 1) * rowHeight;
        sheetPositions[i] = row + Fraction(start + cycles * progress) * rowHeight;
    }
}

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
