// Set up after the text rendering start-up (its source comes after it in the binary), before any test
// makes the device: the device then starts with a font already loaded, as the player's would.
#include "Runtime/TextRendering/tests/gles/FontBeforeDeviceEnvironment.h"

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/opengles/tests/support/GLESTestDevice.h"
#include "Runtime/TextRendering/tests/FontTestSupport.h"

namespace
{
fonttests::OwnedFont s_Fonts[2];

class FontBeforeDeviceEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the device is made once.
        if (s_Fonts[0] != nullptr)
            return;
        for (fonttests::OwnedFont& font : s_Fonts)
            font = fonttests::NewFont();
        glestest::EnsureGLESDevice();
    }
    void TearDown() override
    {
        for (fonttests::OwnedFont& font : s_Fonts)
            font.reset();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new FontBeforeDeviceEnvironment);
} // namespace

TextRendering::Font* fonttests::FontMadeBeforeTheDevice(int index)
{
    return s_Fonts[index].get();
}
