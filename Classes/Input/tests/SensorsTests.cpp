#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Input/GameControllers.h"
#include "Classes/Input/LocationServiceDelegate.h"
#include "Classes/Input/MotionSensors.h"
#include "Classes/Input/TouchQueue.h"
#include "Classes/Input/tests/InputTestSupport.h"
#include "Platform/iOS/Input/ScriptedInput.h"
#include "Runtime/DeviceInfo/DeviceInfo.h"
#include "Runtime/Input/LocationInput.h"
#include "Runtime/Input/MotionInput.h"

namespace sensorstests
{
class SensorsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ApplyShellStartupOptions();
        EngineInitTouchInput();
    }
    void TearDown() override
    {
        StopMotionSensors();
        input.Clear();
        ios::MotionHardware::Reset();
        ResetMotionStore();
    }

    // The file's sensors become the device's, as the shell's --input does.
    void Load(const std::string& script)
    {
        std::string error;
        ASSERT_TRUE(input.Parse(script, error)) << error;
        input.InstallSensors();
        StartMotionSensors();
    }

    void Frame(uint64_t frame)
    {
        input.Deliver(frame, 0.5 * static_cast<double>(frame));
        SampleMotionSensors();
        EnginePumpTouches();
    }

    inputtests::ScopedInputFakes fakes;
    ios::ScriptedInput input;
};

TEST_F(SensorsTest, WithoutSamplesNoSensorIsAvailableAndTheStoresKeepTheirStartValues)
{
    Load("1 touch 0 began 1 1\n");
    EXPECT_FALSE(IsGyroAvailable());
    EXPECT_FALSE(GetMotionManager()->IsAccelerometerAvailable());
    EXPECT_FALSE(GetMotionManager()->IsDeviceMotionAvailable());
    EXPECT_FALSE(GetMotionManager()->IsAccelerometerActive());
    EXPECT_EQ(0, GetJoystickCount());
    Frame(1);
    EXPECT_EQ(0.0f, GetGravity().z);
    EXPECT_EQ(Quaternionf::Identity(), GetAttitude());
    EXPECT_EQ(0, GetAccelerationSampleCount());
}

TEST_F(SensorsTest, ScriptedSamplesReachTheStoresTurnedToTheInterfaceOrientation)
{
    Load("1 gyro 0.1 0.2 0.3\n"
         "1 gravity 0 -1 0\n"
         "1 attitude 0 0 0 1\n"
         "1 accel 0.25 0.5 -1\n"
         "2 accel 1 2 3\n"
         "2 accel 4 5 6\n");
    EXPECT_TRUE(IsGyroAvailable());
    Frame(1);
    EXPECT_FLOAT_EQ(0.2f, GetGyroRotationRate().y);
    EXPECT_FLOAT_EQ(-1.0f, GetGravity().y);
    ASSERT_EQ(1, GetAccelerationSampleCount());

    fakes.environment.orientation = kLandscapeLeft;
    Frame(2);
    // Landscape left turns (x, y, z) into (-y, x, z); the queue holds this frame's samples only.
    EXPECT_FLOAT_EQ(1.0f, GetGravity().x);
    ASSERT_EQ(2, GetAccelerationSampleCount());
    AccelerationSample sample;
    ASSERT_TRUE(GetAccelerationSample(1, sample));
    EXPECT_FLOAT_EQ(-5.0f, sample.x);
    EXPECT_FLOAT_EQ(4.0f, sample.y);
    EXPECT_FLOAT_EQ(6.0f, sample.z);
    const Quaternionf attitude = GetAttitude();
    EXPECT_FLOAT_EQ(0.70710677f, attitude.z);
    EXPECT_FLOAT_EQ(-0.70710677f, attitude.w);
}

TEST_F(SensorsTest, AFrameKeepsAtMost120AccelerometerSamples)
{
    std::string script;
    for (int i = 0; i < 130; i++)
        script += "1 accel " + std::to_string(i) + " 0 0\n";
    Load(script);
    Frame(1);
    EXPECT_EQ(kMaxAccelerationSamplesPerFrame, GetAccelerationSampleCount());
    EXPECT_FLOAT_EQ(129.0f, GetLastAcceleration().x);
}

TEST_F(SensorsTest, TurningVectorsFollowsTheOrientationTable)
{
    const struct
    {
        ScreenOrientation orientation;
        float x, y;
    } cases[] = {{kPortrait, 1.0f, 2.0f},
                 {kPortraitUpsideDown, -1.0f, -2.0f},
                 {kLandscapeLeft, -2.0f, 1.0f},
                 {kLandscapeRight, 2.0f, -1.0f},
                 {kScreenOrientationUnknown, 1.0f, 2.0f}};
    for (const auto& c : cases)
    {
        const TurnedVector v = TurnToInterfaceOrientation(1.0f, 2.0f, 3.0f, c.orientation);
        EXPECT_EQ(c.x, v.x) << c.orientation;
        EXPECT_EQ(c.y, v.y) << c.orientation;
        EXPECT_EQ(3.0f, v.z) << c.orientation;
    }
}

TEST_F(SensorsTest, ABasicControllerReportsTheDPadAsAxesAndNoTriggers)
{
    Load("1 controller 7 connect basic wireless Acme Pad\n"
         "1 controller 7 stick dpad 1 1\n"
         "1 controller 7 button l2 1\n"
         "1 controller 7 button a 0.5\n");
    Frame(1);
    EXPECT_EQ(1, GetJoystickCount());
    EXPECT_FLOAT_EQ(1.0f, fakes.devices.Axis(1, 0));
    EXPECT_FLOAT_EQ(-1.0f, fakes.devices.Axis(1, 1));
    EXPECT_EQ(0u, fakes.devices.axes.count({1, 10}));
    // Half pressed reads full.
    EXPECT_FLOAT_EQ(1.0f, fakes.devices.Axis(1, 14));
    EXPECT_TRUE(fakes.devices.Key("joystick 1 button 14"));
    EXPECT_TRUE(fakes.devices.Key("joystick button 4"));
    EXPECT_FALSE(fakes.devices.Key("joystick 1 button 10"));

    char name[128] = {};
    GetJoystickName(0, name, sizeof(name));
    EXPECT_STREQ("[basic,wireless] joystick 1 by Acme Pad", name);
    GetJoystickName(3, name, sizeof(name));
    EXPECT_STREQ("unknown", name);
    std::vector<std::string> names{"stale"};
    GetJoystickNames(names);
    EXPECT_EQ((std::vector<std::string>{"[basic,wireless] joystick 1 by Acme Pad", "input manager joystick"}), names);
}

TEST_F(SensorsTest, APausePressShowsButtonZeroForOneFrameExceptOnAFifthController)
{
    std::string script;
    for (int id = 1; id <= 5; id++)
        script += "1 controller " + std::to_string(id) + " connect extended wired Pad\n";
    script += "2 controller 1 pause\n2 controller 5 pause\n";
    Load(script);
    Frame(1);
    Frame(2);
    EXPECT_TRUE(fakes.devices.Key("joystick 1 button 0"));
    EXPECT_TRUE(fakes.devices.Key("joystick button 0"));
    EXPECT_FALSE(fakes.devices.Key("joystick 5 button 0"));
    Frame(3);
    EXPECT_FALSE(fakes.devices.Key("joystick 1 button 0"));
    EXPECT_FALSE(fakes.devices.Key("joystick button 0"));
}

TEST_F(SensorsTest, TheAllJoysticksKeyStaysDownUntilEveryControllerReleases)
{
    Load("1 controller 1 connect extended wired Pad\n"
         "1 controller 2 connect extended wired Pad\n"
         "1 controller 1 button a 1\n"
         "1 controller 2 button a 1\n"
         "2 controller 1 button a 0\n"
         "3 controller 2 button a 0\n");
    Frame(1);
    EXPECT_TRUE(fakes.devices.Key("joystick button 14"));
    Frame(2);
    EXPECT_TRUE(fakes.devices.Key("joystick button 14"));
    EXPECT_FALSE(fakes.devices.Key("joystick 1 button 14"));
    Frame(3);
    EXPECT_FALSE(fakes.devices.Key("joystick button 14"));
}
} // namespace sensorstests

namespace sensorstests
{
TEST(LocationServiceDelegateTest, FixesAndHeadingsReachTheEngineAndErrorsKeepTheLastValues)
{
    inputtests::ScopedInputFakes fakes;
    fakes.environment.orientation = kLandscapeLeft;
    LocationServiceDelegate delegate;
    delegate.didUpdateLocations(
        {ios::Location{1.0, 10.0, 20.0, 5.0, 3.0, 4.0}, ios::Location{2.0, 11.0, 21.0, 6.0, 3.0, 4.0}});
    delegate.didUpdateHeading(ios::Heading{100.0, 300.0, 1.0, 2.0, 3.0, 9.0});
    EXPECT_EQ(LocationServiceDelegate::kRunning, delegate.LocationStatus());
    EXPECT_EQ(2.0, GetLastLocation().timestamp);
    EXPECT_FLOAT_EQ(21.0f, GetLastLocation().longitude);
    EXPECT_FLOAT_EQ(190.0f, GetLastHeading().magneticHeading);
    EXPECT_FLOAT_EQ(30.0f, GetLastHeading().trueHeading);
    EXPECT_FLOAT_EQ(-2.0f, GetLastHeading().rawX);
    delegate.didFailWithError();
    EXPECT_EQ(LocationServiceDelegate::kFailed, delegate.HeadingStatus());
    EXPECT_EQ(2.0, GetLastLocation().timestamp);
    EXPECT_FALSE(delegate.shouldDisplayHeadingCalibration());
}
} // namespace sensorstests
