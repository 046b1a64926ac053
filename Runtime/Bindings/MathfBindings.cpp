#include "Runtime/Bindings/MathfBindings.h"

#include "Runtime/Core/Math/ColorConversion.h"

float MathfGammaToLinearSpace(float value)
{
    return GammaToLinearSpace(value);
}

float MathfLinearToGammaSpace(float value)
{
    return LinearToGammaSpace(value);
}
