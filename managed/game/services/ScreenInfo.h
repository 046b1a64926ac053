#pragma once

namespace Game
{
// How large the device's screen is in inches, from its pixels and dots per inch.
class ScreenInfo
{
public:
    ScreenInfo() = delete;

    // Measures the screen again, keeping the three sizes, and answers the diagonal; 0 for a screen of
    // unknown density.
    static float GetDiagonalInches();

    static inline float diagonalInches = 0;
    static inline float widthInches = 0;
    static inline float heightInches = 0;
};
} // namespace Game
