#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "Classes/Input/MotionSensors.h"
#include "Classes/Input/ScriptedKeyPresses.h"
#include "Classes/Input/ShellInputModule.h"
#include "Classes/Input/TouchQueue.h"
#include "Classes/Input/tests/InputTestSupport.h"
#include "Platform/iOS/Input/GameController.h"
#include "Platform/iOS/Input/MotionManager.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Platform/iOS/tests/support/TestFolders.h"
#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Input/MotionInput.h"
#include "Runtime/Input/TouchScreenKeyboard.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/SplashScreenService.h"
#include "managed/engine/Input.h"
#include "managed/engine/TouchScreenKeyboard.h"

namespace managedinputtests
{
using TessalyEngine::Input;

class GameViewResponder : public ios::TouchResponder
{
public:
    void TouchesBegan(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesBegan(t, e); }
    void TouchesMoved(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesMoved(t, e); }
    void TouchesEnded(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesEnded(t, e); }
    void TouchesCancelled(const ios::TouchSet& t, const ios::TouchEvent& e) override { EngineTouchesCancelled(t, e); }
};

// Scripts read input through the managed API after each frame of the player loop, while an input file
// plays into the shell the way the player's --input plays it.
class ManagedInputFromAnInputFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The engine as the player starts it, without graphics: its classes, modules and player loop.
        InitializeEngine();
        RegisterAllInternalCalls();
        RegisterShellInputModule();
        // The player module's registration put the real input manager's side back: the controllers
        // keep the key codes they first see, so they must see the fake's, as in the other tests.
        SetInputDeviceService(&fakes.devices);
        fakes.environment.gameView = gameView.get();
        ApplyShellStartupOptions();
        EngineInitTouchInput();
    }
    void TearDown() override
    {
        TouchScreenKeyboardHide();
        SetKeyboardService(nullptr);
        SetJoystickNamesSource(nullptr);
        StopMotionSensors();
        ios::GameController::DisconnectAll();
        ios::MotionHardware::Reset();
        ResetMotionStore();
        input.Clear();
        EngineShutdownInput();
    }

    void Load(const std::string& text)
    {
        const std::string path = MakeTestFolder("managed-input") + "/input.txt";
        std::ofstream(path) << text;
        std::string error;
        ASSERT_TRUE(input.Load(path.c_str(), error)) << error;
        input.SetTouchTarget(&responder, gameView.get(), ios::Size{375.0, 667.0});
        input.InstallSensors();
        StartMotionSensors();
    }

    // One display-link frame of the shell: the frame's input, the repaint's keyboard and input devices,
    // then the player loop.
    void Frame(uint64_t frame)
    {
        input.Deliver(frame, 0.1 * static_cast<double>(frame));
        EngineShowPendingKeyboard();
        EngineUpdateInputDevices();
        PlayerLoop();
    }

    inputtests::ScopedInputFakes fakes;
    std::shared_ptr<ios::View> gameView = std::make_shared<ios::View>(ios::Rect{0.0, 0.0, 375.0, 667.0});
    GameViewResponder responder;
    ios::ScriptedInput input;
};

TEST_F(ManagedInputFromAnInputFile, TouchesKeyboardTextSensorsAndControllersReachScripts)
{
    Load("# the device turned; a finger down, dragged and lifted; typing; a controller\n"
         "1 attitude 0 0 0.6 0.8\n"
         "2 touch 7 began 100 200\n"
         "3 touch 7 moved 150 200\n"
         "3 text hi\n"
         "4 touch 7 ended 150 200\n"
         "4 controller 1 connect extended wired Acme\n"
         "4 key done\n");
    auto* keyboard = TessalyEngine::TouchScreenKeyboard::Open(pravix::Str(""),
                                                              TessalyEngine::kTouchScreenKeyboardDefault, false, false);

    Frame(1);
    const TessalyEngine::Quaternion attitude = Input::GetGyro()->GetAttitude();
    EXPECT_FLOAT_EQ(attitude.z * attitude.z + attitude.w * attitude.w, 1.0f);
    EXPECT_NE(attitude.w, 1.0f) << "the device turned from its start attitude";
    EXPECT_TRUE(keyboard->GetActive());

    Frame(2);
    ASSERT_EQ(Input::GetTouchCount(), 1);
    TessalyEngine::Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.GetPhase(), TessalyEngine::kTouchPhaseBegan);
    EXPECT_FLOAT_EQ(touch.GetPosition().x, 200.0f) << "points on the 375-point view become the screen's pixels";

    Frame(3);
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.GetPhase(), TessalyEngine::kTouchPhaseMoved);
    EXPECT_FLOAT_EQ(touch.GetDeltaPosition().x, 100.0f);
    EXPECT_EQ(keyboard->GetText()->ToUTF8(), "hi");

    Frame(4);
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).GetPhase(), TessalyEngine::kTouchPhaseEnded);
    EXPECT_TRUE(keyboard->GetDone());
    EXPECT_FALSE(keyboard->GetActive());
    pravix::Array<pravix::Ref<pravix::String>>* joysticks = Input::GetJoystickNames();
    ASSERT_GE(joysticks->Length(), 1);
    EXPECT_NE(joysticks->Data()[0]->ToUTF8().find("Acme"), std::string::npos) << joysticks->Data()[0]->ToUTF8();

    Frame(5);
    EXPECT_EQ(Input::GetTouchCount(), 0);
    EXPECT_EQ(Input::GetTouches()->Length(), 0);
    keyboard->Destroy();
}

// A hardware key of the file is held in the engine's key state from its down line to its up line.
TEST_F(ManagedInputFromAnInputFile, KeyPressesReachTheEnginesKeysByName)
{
    Load("1 keyboard space down\n2 keyboard left shift down\n3 keyboard space up\n");
    RouteScriptedKeyPresses(input);
    std::string error;
    EXPECT_TRUE(CheckScriptedKeyNames(input, error)) << error;
    Frame(1);
    EXPECT_TRUE(fakes.devices.Key("space"));
    Frame(2);
    EXPECT_TRUE(fakes.devices.Key("space"));
    EXPECT_TRUE(fakes.devices.Key("left shift"));
    Frame(3);
    EXPECT_FALSE(fakes.devices.Key("space"));
    EXPECT_TRUE(fakes.devices.Key("left shift"));

    Load("1 keyboard space down\n4 keyboard spacebar down\n");
    EXPECT_FALSE(CheckScriptedKeyNames(input, error));
    EXPECT_EQ("line 2: no key is named \"spacebar\"", error);
}

// The first frame that lets input through starts touch input afresh: fingers from the frames before
// it are forgotten, but the touches given for that frame itself reach scripts in it.
class FirstFrameOfInput : public ManagedInputFromAnInputFile
{
protected:
    // A splash sequence that withholds input while it shows.
    class WithholdingSplash : public SplashScreenService
    {
    public:
        bool showing = true;
        void Begin() override {}
        bool IsPastFirstPhase() override { return !showing; }
        void BeginFadeOut(float) override {}
        void PauseTimer() override {}
        void ResumeTimer() override {}
        bool IsWithholdingInput() override { return showing; }
        void DrawOverlay() override {}
    };
    void TearDown() override
    {
        SetSplashScreenService(nullptr);
        ManagedInputFromAnInputFile::TearDown();
    }

    // The x of the one touch scripts see in the first frame that lets input through.
    void ExpectOnlyTouchBeganAt(float x)
    {
        ASSERT_EQ(Input::GetTouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).GetPhase(), TessalyEngine::kTouchPhaseBegan);
        EXPECT_FLOAT_EQ(Input::GetTouch(0).GetPosition().x, x);
    }
    const char* const twoFingers = "1 touch 1 began 10 100\n"
                                   "2 touch 2 began 30 100\n";
};

TEST_F(FirstFrameOfInput, TouchesOfTheShellsFirstFrameReachScripts)
{
    Load(twoFingers);
    Frame(1);
    ExpectOnlyTouchBeganAt(20.0f);
}

TEST_F(FirstFrameOfInput, FingersFromFramesTheSplashWithheldAreForgotten)
{
    Load(twoFingers);
    WithholdingSplash splash;
    SetSplashScreenService(&splash);
    Frame(1);
    splash.showing = false;
    Frame(2);
    ExpectOnlyTouchBeganAt(60.0f);
}
} // namespace managedinputtests
