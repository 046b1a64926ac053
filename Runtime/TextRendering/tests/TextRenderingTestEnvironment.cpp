// Start-up of the text rendering tests: the object model, the device layer, textures, materials and
// fonts, and the time manager's class, as the player starts them, then the class numbering.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/BaseClassesModule.h"
#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/GfxDevice/GfxDeviceModule.h"
#include "Runtime/Graphics/GraphicsModule.h"
#include "Runtime/Shaders/ShadersModule.h"
#include "Runtime/TextRendering/TextRenderingModule.h"
#include "Runtime/Time/TimeModule.h"

namespace
{
class TextRenderingTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes are numbered once.
        static bool started = false;
        if (started)
            return;
        started = true;
        StartModules({&kBaseClassesModule, &kGfxDeviceModule, &kGraphicsModule, &kShadersModule, &kTimeModule,
                      &kTextRenderingModule});
        StartRegisteredClasses();
    }
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new TextRenderingTestEnvironment);
} // namespace
