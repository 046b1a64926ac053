#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDeviceGLES;

namespace glestest
{
// Tests of the test device's textures: the textures made through Upload are deleted afterwards, with no GL
// error left behind.
class TextureTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A 2D texture of the format from the data.
    TextureID Upload(int32_t format, const std::vector<uint8_t>& data, int width, int height, int mips = 1);
    // The RGBA bytes of a rectangle of one level (of one layer of an array), read through a framebuffer.
    std::vector<uint8_t> ReadTexels(TextureID texture, int level, int x, int y, int width, int height, int layer = -1);

    GfxDeviceGLES* device = nullptr;
    std::vector<TextureID> made;
};
} // namespace glestest
