#pragma once
#include <cstdint>

namespace Game
{
// How large the device's screen is in inches, from its pixels and dots per inch, and its form class:
// 1 tablet-like (not wider than 1.4 : 1), else 2 large (20 inches or more) or 0 phone-like.
class ScreenInfo
{
public:
    ScreenInfo() = delete;

    // Measures the screen again, keeping the three sizes, and answers the diagonal; 0 for a screen of
    // unknown density.
    static float GetDiagonalInches();
    static int32_t GetFormClass();

    // The same for a screen of those pixels and density.
    static float Measure(int32_t width, int32_t height, float dpi);
    // A wide screen of unknown density counts as large, as its unbounded size would.
    static int32_t FormClassOf(int32_t width, int32_t height, float dpi);

    static inline float diagonalInches = 0;
    static inline float widthInches = 0;
    static inline float heightInches = 0;
};
} // namespace Game
