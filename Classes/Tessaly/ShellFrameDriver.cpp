#include "Classes/Tessaly/ShellFrameDriver.h"

#include <filesystem>
#include <system_error>

#include "Classes/Display/Screenshot.h"
#include "Classes/Tessaly/EngineShutdown.h"
#include "Classes/Tessaly/ShellState.h"
#include "Classes/Tessaly/TessalyAppController.h"
#include "Platform/iOS/Application.h"
#include "Platform/iOS/DisplayLink.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLESExports.h"

namespace shellframedriverdetail
{
long long s_FrameLimit = -1;
std::string s_ScreenshotPath;
std::string s_ScreenshotFolder;
uint64_t s_Frame = 0;
uint64_t s_DrawEvery = 1;
uint64_t s_UndrawnReadbacks = 0;

bool FrameIsDrawn()
{
    if (s_Frame % s_DrawEvery == 0 || (s_FrameLimit >= 0 && s_Frame >= static_cast<uint64_t>(s_FrameLimit)))
        return true;
    for (const ios::ScriptedEvent* event : ios::ScriptedInput::Main().EventsForFrame(s_Frame))
        if (event->kind == ios::ScriptedEvent::Kind::kScreenshot)
            return true;
    return false;
}

void ReportUndrawnReadbacks()
{
    const uint64_t reads = EngineGLESUndrawnReadbacks();
    if (reads == s_UndrawnReadbacks)
        return;
    s_UndrawnReadbacks = reads;
    PrintToConsole("-> frame %llu: its pixels were read back, but --draw-frames did not draw it; play the run with "
                   "every frame drawn\n",
                   static_cast<unsigned long long>(s_Frame));
    GetShellState().exitStatus = 1;
}

void WriteNamedScreenshots()
{
    if (s_ScreenshotFolder.empty())
        return;
    for (const ios::ScriptedEvent* event : ios::ScriptedInput::Main().EventsForFrame(s_Frame))
    {
        if (event->kind != ios::ScriptedEvent::Kind::kScreenshot)
            continue;
        const std::string path = s_ScreenshotFolder + "/" + event->name + ".png";
        std::string reason;
        std::error_code made;
        std::filesystem::create_directories(s_ScreenshotFolder, made);
        if (made)
            reason = "the folder cannot be made: " + made.message();
        if (reason.empty() && WriteLastPresentedFrameAsPNG(path.c_str(), reason))
        {
            PrintToConsole("-> frame %llu: screenshot %s in %s\n", static_cast<unsigned long long>(s_Frame),
                           event->name.c_str(), path.c_str());
            continue;
        }
        PrintToConsole("-> frame %llu: screenshot %s could not be written to %s: %s\n",
                       static_cast<unsigned long long>(s_Frame), event->name.c_str(), path.c_str(), reason.c_str());
        GetShellState().exitStatus = 1;
    }
}
} // namespace shellframedriverdetail

void SetShellRunLimit(long long frames, const std::string& screenshotPath)
{
    shellframedriverdetail::s_FrameLimit = frames;
    shellframedriverdetail::s_ScreenshotPath = screenshotPath;
}

void SetShellScreenshotFolder(const std::string& folder)
{
    shellframedriverdetail::s_ScreenshotFolder = folder;
}

void SetShellDrawnFrames(long long every)
{
    const uint64_t before = shellframedriverdetail::s_DrawEvery;
    shellframedriverdetail::s_DrawEvery = every > 1 ? static_cast<uint64_t>(every) : 1;
    // Frames are told apart only while some go undrawn: back to drawing every frame, the last undrawn one's
    // discarding would otherwise stay on for good.
    if (before > 1 && shellframedriverdetail::s_DrawEvery == 1)
        EngineGLESDiscardDraws(false);
}

void RouteScriptedLifecycleEvents()
{
    ios::ScriptedInput::Main().SetLifecycleTarget(
        [](ios::LifecycleEvent event)
        {
            ios::Application& application = ios::Application::Shared();
            switch (event)
            {
            case ios::LifecycleEvent::kResignActive:
                application.ResignActive();
                break;
            case ios::LifecycleEvent::kBecomeActive:
                application.BecomeActive();
                break;
            case ios::LifecycleEvent::kEnterBackground:
                application.EnterBackground();
                break;
            case ios::LifecycleEvent::kEnterForeground:
                application.EnterForeground();
                break;
            case ios::LifecycleEvent::kMemoryWarning:
                if (TessalyAppController* controller = TessalyAppController::Current())
                    controller->DidReceiveMemoryWarning(application);
                break;
            case ios::LifecycleEvent::kTerminate:
                application.Terminate();
                break;
            }
        });
}

void ShellFrameBegin()
{
    shellframedriverdetail::s_Frame++;
    ios::ScriptedInput::Main().Deliver(shellframedriverdetail::s_Frame, ios::DisplayClock::Now());
    if (shellframedriverdetail::s_DrawEvery > 1)
        EngineGLESDiscardDraws(!shellframedriverdetail::FrameIsDrawn());
}

void ShellFrameEnd()
{
    using namespace shellframedriverdetail;
    if (s_DrawEvery > 1)
        ReportUndrawnReadbacks();
    WriteNamedScreenshots();
    if (s_FrameLimit < 0 || s_Frame < static_cast<uint64_t>(s_FrameLimit))
        return;
    std::string reason;
    if (s_ScreenshotPath.empty())
        PrintToConsole("-> %llu frames ran\n", static_cast<unsigned long long>(s_Frame));
    else if (WriteLastPresentedFrameAsPNG(s_ScreenshotPath.c_str(), reason))
        PrintToConsole("-> %llu frames ran; the last frame is in %s\n", static_cast<unsigned long long>(s_Frame),
                       s_ScreenshotPath.c_str());
    else
    {
        PrintToConsole("-> %llu frames ran; the last frame could not be written to %s: %s\n",
                       static_cast<unsigned long long>(s_Frame), s_ScreenshotPath.c_str(), reason.c_str());
        GetShellState().exitStatus = 1;
    }
    s_FrameLimit = -1;
    EngineCleanupPlayer();
    QuitApplication();
}

uint64_t ShellFramesRun()
{
    return shellframedriverdetail::s_Frame;
}
