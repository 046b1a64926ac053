#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/Display/DisplaySurfaceBackend.h"
#include "Classes/Tessaly/ShellModules.h"
#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Core/Modules/ModuleRegistration.h"
#include "Runtime/GfxDevice/DisplaySurfaceGlue.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Input/TouchScreenKeyboard.h"
#include "Runtime/Player/PlayerLoop.h"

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

// Names each started module that started before a module it needs.
std::string ModulesBeforeTheirNeeds()
{
    const std::span<const ModuleRegistration* const> started = ModuleRegistry::Global().Started();
    std::string names;
    for (size_t i = 0; i < started.size(); i++)
        for (const char* const* need = started[i]->needs; *need != nullptr; need++)
        {
            size_t position = 0;
            while (position < started.size() && std::strcmp(started[position]->name, *need) != 0)
                position++;
            if (position >= i)
                names += std::string(started[i]->name) + " before " + *need + "; ";
        }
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
            const std::string outOfOrder = ModulesBeforeTheirNeeds();
            const bool shellStarted = ModuleRegistry::Global().IsStarted("tessaly_classes_services");
            std::fprintf(stderr, "filled before: [%s] empty after: [%s] out of order: [%s] shell started: %d\n",
                         filledEarly.c_str(), stillEmpty.c_str(), outOfOrder.c_str(), shellStarted);
            std::_Exit(filledEarly.empty() && stillEmpty.empty() && outOfOrder.empty() && shellStarted ? 0 : 1);
        },
        testing::ExitedWithCode(0), "filled before: \\[\\] empty after: \\[\\] out of order: \\[\\] shell started: 1");
}
} // namespace
