#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Tessaly/ShellModules.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/Input/TouchScreenKeyboard.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/RenderingAPISelection.h"

namespace
{
struct ShellSeam
{
    const char* name;
    bool (*filled)();
};

const ShellSeam kShellSeams[] = {
    {"OpenGL ES surface glue", [] { return GfxSurfaceGlueFor(kGfxRendererOpenGLES3x) != nullptr; }},
    {"Metal surface glue", [] { return GfxSurfaceGlueFor(kGfxRendererMetal) != nullptr; }},
    {"Metal display surfaces", [] { return DisplaySurfaceBackendFor(kRenderingAPIMetal) != nullptr; }},
    {"keyboard", [] { return GetKeyboardService() != nullptr; }},
    {"Game Center internal calls",
     []
     {
         return pravix::ResolveInternalCall(
                    "TessalyEngine.SocialPlatforms.GameCenter.GameCenterPlatform::Internal_Authenticate") != nullptr;
     }},
    {"Game Center loop step", [] { return GetPlayerLoopStepTable().steps[kGameCenterCallbackSlot] != nullptr; }},
};

// Names the seams whose state is not the expected one.
std::string SeamsNot(bool filled)
{
    std::string names;
    for (const ShellSeam& seam : kShellSeams)
        if (seam.filled() != filled)
            names += std::string(seam.name) + "; ";
    return names;
}

// In a child: the seams stay as the engine's start-up left them for the rest of this binary.
TEST(ShellModules, TheShellsModuleListFillsEachShellSeamTheEngineLeavesEmpty)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string filledEarly = SeamsNot(false);
            RegisterShellModules();
            const std::string stillEmpty = SeamsNot(true);
            std::fprintf(stderr, "filled before: [%s] empty after: [%s]\n", filledEarly.c_str(), stillEmpty.c_str());
            std::_Exit(filledEarly.empty() && stillEmpty.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "filled before: \\[\\] empty after: \\[\\]");
}
} // namespace
