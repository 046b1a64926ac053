#pragma once

// TessalyEngine.Mathf's colour-space conversions of single values, unclamped.
float MathfGammaToLinearSpace(float value);
float MathfLinearToGammaSpace(float value);
