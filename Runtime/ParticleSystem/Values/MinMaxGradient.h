#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Gradient.h"

// How a particle colour property is given; stored, so the values are fixed. States above the last read
// as a random colour.
enum MinMaxGradientState : int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientRandomBetweenColors = 2,
    kMinMaxGradientRandomBetweenGradients = 3,
    kMinMaxGradientRandomColor = 4,
};

// A colour particle property: a colour, a gradient over normalized time, a random pick between two
// colours or two gradients, or a gradient read at a random place.
struct MinMaxGradient
{
    Gradient maxGradient;
    Gradient minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    MinMaxGradientState minMaxState = kMinMaxGradientColor;

    // The sampled forms a colour pass reads: of maxGradient always, of minGradient between gradients.
    void BuildSampled(SampledGradient& outMax, SampledGradient& outMin) const;
    // One colour at normalized time t and random factor r, read from the gradients themselves.
    ColorRGBA32 Evaluate(float t, float r) const;
};
