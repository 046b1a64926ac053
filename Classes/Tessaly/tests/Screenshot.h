#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A frame the player wrote with --screenshot, as 8-bit RGBA rows from the top.
struct Screenshot
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* At(uint32_t x, uint32_t y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// A colour a test works out for a place of a frame, and what stands there.
struct ExpectedPixel
{
    const char* what;
    uint32_t x, y;
    int r, g, b;
};

// Each place's red, green and blue within the tolerance of its worked-out colour, the place named when not.
void ExpectPixels(const Screenshot& image, const std::vector<ExpectedPixel>& expected, int tolerance);

// False with libpng's reason when the file is not a PNG it can read.
bool ReadScreenshot(const std::string& path, Screenshot& image, std::string& error);

// A frame of the player's default 1334 x 750 view read back; a fatal failure when it is not one.
void ReadPlayerFrame(const std::string& path, Screenshot& image);

// How many pixels of the box [left, right) x [top, bottom) pass the test, given each pixel's RGBA.
template <typename Test>
size_t CountPixels(const Screenshot& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, Test test)
{
    size_t count = 0;
    for (uint32_t y = top; y < bottom; ++y)
        for (uint32_t x = left; x < right; ++x)
            count += test(image.At(x, y)) ? 1 : 0;
    return count;
}

class TemporaryFolder;
struct PlayerRun;

// The scene played alone by the built player for that many frames on the fixed clock, its last frame read
// back into image (and what the player printed into run, when given); false with the reason (the build's
// error, the run's output, the reader's) in error.
bool PlaySceneToScreenshot(const TemporaryFolder& state, const std::string& scene, int frames, double fixedDelta,
                           Screenshot& image, std::string& error, PlayerRun* run = nullptr);
