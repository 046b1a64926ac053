#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/iOS/Input/ScriptedInput.h"
#include "Platform/iOS/Input/TextInput.h"

namespace scriptedinputtests
{
using Kind = ios::ScriptedEvent::Kind;

TEST(ScriptedInputTest, ReadsEveryKindOfLine)
{
    ios::ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("# a comment\n"
                            "\n"
                            "1 touch 3 began 10.5 20   # trailing comment\n"
                            "1 touch 3 ended 10.5 20\n"
                            "2 text h\xC3\xA9 # not a comment\\u{1F600}\\n\n"
                            "2 key done\n"
                            "3 accel 0 -1 0.5\n"
                            "3 gyro 1 2 3\n"
                            "3 attitude 0 0 0.5 1\n"
                            "3 gravity 0 -1 0\n"
                            "4 controller 9 connect extended wired  Acme  Pad \n"
                            "4 controller 9 button r2 0.25\n"
                            "4 controller 9 stick left -1 0.5\n"
                            "5 controller 9 pause\n"
                            "5 controller 9 disconnect\n"
                            "6 app resign\n"
                            "6 app memorywarning\r\n"
                            "6 screenshot first-turn_2 # after the comment\n",
                            error))
        << error;
    const std::vector<ios::ScriptedEvent>& events = input.Events();
    ASSERT_EQ(16u, events.size());
    EXPECT_EQ(Kind::kTouch, events[0].kind);
    EXPECT_EQ(3, events[0].finger);
    EXPECT_EQ(ios::TouchPhase::kBegan, events[0].phase);
    EXPECT_EQ(10.5, events[0].values[0]);
    EXPECT_EQ(3, events[0].line);
    EXPECT_EQ(u"h\u00E9 # not a comment\U0001F600\n", events[2].text);
    EXPECT_EQ(ios::ScriptedEvent::Key::kDone, events[3].key);
    EXPECT_EQ(1.0, events[6].values[3]);
    EXPECT_EQ("Acme  Pad", events[8].vendor);
    EXPECT_TRUE(events[8].extended);
    EXPECT_TRUE(events[8].wired);
    EXPECT_EQ("r2", events[9].element);
    EXPECT_EQ(Kind::kControllerPause, events[11].kind);
    EXPECT_EQ(ios::LifecycleEvent::kMemoryWarning, events[14].lifecycle);
    EXPECT_EQ(Kind::kScreenshot, events[15].kind);
    EXPECT_EQ("first-turn_2", events[15].name);
    EXPECT_EQ(3u, input.EventsForFrame(4).size());
    EXPECT_TRUE(input.EventsForFrame(7).empty());
    EXPECT_EQ(6u, input.LastFrame());
    EXPECT_TRUE(input.HasAccelerometerSamples());
    EXPECT_TRUE(input.HasGyroSamples());
    EXPECT_TRUE(input.HasDeviceMotionSamples());
}

struct BadLine
{
    const char* text;
    const char* error;
};

class ScriptedInputBadLineTest : public testing::TestWithParam<BadLine>
{
};

TEST_P(ScriptedInputBadLineTest, RefusesTheFileWithTheLineAndTheReason)
{
    ios::ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("1 gyro 0 0 0\n", error));
    EXPECT_FALSE(input.Parse(std::string("1 touch 0 began 1 1\n") + GetParam().text + "\n", error));
    EXPECT_EQ(GetParam().error, error);
    // Nothing of the refused file is taken: the earlier events stay.
    EXPECT_EQ(1u, input.Events().size());
    EXPECT_TRUE(input.HasGyroSamples());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptedInputBadLineTest,
    testing::Values(
        BadLine{"2", "line 2: a line is \"<frame> <kind> <fields...>\""},
        BadLine{"0 app resign", "line 2: \"0\" is not a frame number (frames count from 1)"},
        BadLine{"x app resign", "line 2: \"x\" is not a frame number (frames count from 1)"},
        BadLine{"2 wave 1", "line 2: unknown kind \"wave\""},
        BadLine{"2 touch 0 began 1 1", "line 2: finger 0 is already down"},
        BadLine{"2 touch 1 moved 1 1", "line 2: finger 1 is not down"},
        BadLine{"2 touch 0 wiggled 1 1", "line 2: a touch phase is one of began, moved, stationary, ended, cancelled"},
        BadLine{"2 touch 0 ended 1", "line 2: expected 2 numbers after \"ended\""},
        BadLine{"2 touch 0 ended 1 nan", "line 2: \"nan\" is not a number"},
        BadLine{"2 accel 1 2 1e999", "line 2: \"1e999\" is not a number"},
        BadLine{"2 text ", "line 2: a text event needs text"}, BadLine{"2 text \xC3", "line 2: the text is not UTF-8"},
        BadLine{"2 text \xC0\xAF", "line 2: the text is not UTF-8"},
        BadLine{"2 text \\u{D800}", "line 2: bad escape in the text (use \\\\, \\n or \\u{hex} of a character)"},
        BadLine{"2 key escape", "line 2: a key is one of backspace, return, done, cancel"},
        BadLine{"2 keyboard space", "line 2: a key press is \"keyboard <key name> down|up\""},
        BadLine{"2 keyboard space pressed", "line 2: a key press is \"keyboard <key name> down|up\""},
        BadLine{"2 keyboard space up", "line 2: the key \"space\" is not down"},
        BadLine{"2 controller 1 pause", "line 2: controller 1 is not connected"},
        BadLine{"2 controller 1 connect fancy wired X",
                "line 2: a connection is \"connect extended|basic wired|wireless <vendor>\""},
        BadLine{
            "2 app sleep",
            "line 2: an application event is one of resign, active, background, foreground, memorywarning, terminate"},
        BadLine{"2 screenshot", "line 2: a screenshot is \"screenshot <name>\", the name up to 64 letters, digits, "
                                "'-' and '_'"},
        BadLine{"2 screenshot ../title", "line 2: a screenshot is \"screenshot <name>\", the name up to 64 letters, "
                                         "digits, '-' and '_'"},
        BadLine{"2 screenshot title.png", "line 2: a screenshot is \"screenshot <name>\", the name up to 64 letters, "
                                          "digits, '-' and '_'"},
        BadLine{"2 screenshot a b", "line 2: a screenshot is \"screenshot <name>\", the name up to 64 letters, "
                                    "digits, '-' and '_'"},
        BadLine{"0000000000000000000001 app resign",
                "line 2: \"0000000000000000000001\" is not a frame number (frames count from 1)"}));

TEST(ScriptedInputTest, FramesMayNotGoBack)
{
    ios::ScriptedInput input;
    std::string error;
    EXPECT_FALSE(input.Parse("3 app resign\n2 app active\n", error));
    EXPECT_EQ("line 2: frame 2 comes after frame 3", error);
}

// A second line of one name would write its picture over the first one's.
TEST(ScriptedInputTest, AScreenshotIsNamedOnce)
{
    ios::ScriptedInput input;
    std::string error;
    EXPECT_FALSE(input.Parse("3 screenshot title\n# the same name\n9 screenshot title\n", error));
    EXPECT_EQ("line 3: the screenshot \"title\" is already taken on line 1", error);
}

TEST(ScriptedInputTest, LoadNamesTheFileInItsErrors)
{
    const std::string path = testing::TempDir() + "scripted-input-bad-" + std::to_string(getpid()) + ".txt";
    std::ofstream(path) << "1 app resign\n1 key\n";
    ios::ScriptedInput input;
    std::string error;
    EXPECT_FALSE(input.Load(path.c_str(), error));
    EXPECT_EQ(path + ": line 2: a key is one of backspace, return, done, cancel", error);
    EXPECT_FALSE(input.Load((path + ".missing").c_str(), error));
    EXPECT_EQ(path + ".missing: cannot be read", error);
    std::remove(path.c_str());
}

// Records the callbacks in order.
class RecordingResponder : public ios::TouchResponder
{
public:
    std::vector<std::string> calls;

    void TouchesBegan(const ios::TouchSet& t, const ios::TouchEvent& e) override { Record("began", t, e); }
    void TouchesMoved(const ios::TouchSet& t, const ios::TouchEvent& e) override { Record("moved", t, e); }
    void TouchesEnded(const ios::TouchSet& t, const ios::TouchEvent& e) override { Record("ended", t, e); }
    void TouchesCancelled(const ios::TouchSet& t, const ios::TouchEvent& e) override { Record("cancelled", t, e); }

private:
    void Record(const char* name, const ios::TouchSet& touches, const ios::TouchEvent& event)
    {
        calls.push_back(std::string(name) + " " + std::to_string(touches.size()) + "/" +
                        std::to_string(event.allTouches.size()));
    }
};

TEST(ScriptedInputTest, TouchesOfOnePhaseArriveInOneBatchAndAFingerStaysOneObject)
{
    ios::ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("1 touch 0 began 1 1\n1 touch 1 began 2 2\n"
                            "2 touch 0 moved 5 1\n2 touch 0 moved 9 1\n2 touch 1 ended 2 2\n",
                            error));
    RecordingResponder responder;
    int view = 0;
    input.SetTouchTarget(&responder, &view, ios::Size{100.0, 200.0});
    input.Deliver(1, 1.0);
    input.Deliver(2, 2.0);
    EXPECT_EQ((std::vector<std::string>{"began 2/2", "moved 1/2", "moved 1/2", "ended 1/2"}), responder.calls);
}

TEST(ScriptedInputTest, LifecycleEventsGoToTheTargetInOrder)
{
    ios::ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("1 app resign\n1 app background\n2 app foreground\n2 app active\n", error));
    std::vector<ios::LifecycleEvent> seen;
    input.SetLifecycleTarget([&](ios::LifecycleEvent event) { seen.push_back(event); });
    input.Deliver(1, 0.0);
    input.Deliver(2, 0.0);
    EXPECT_EQ(
        (std::vector<ios::LifecycleEvent>{ios::LifecycleEvent::kResignActive, ios::LifecycleEvent::kEnterBackground,
                                          ios::LifecycleEvent::kEnterForeground, ios::LifecycleEvent::kBecomeActive}),
        seen);
}

// A hardware key is held from its down line to its up line; its name may have spaces.
TEST(ScriptedInputTest, KeyPressesGoToTheTargetInOrder)
{
    ios::ScriptedInput input;
    std::string error;
    EXPECT_FALSE(input.Parse("1 keyboard space down\n2 keyboard space down\n", error));
    EXPECT_EQ("line 2: the key \"space\" is already down", error);
    ASSERT_TRUE(input.Parse("1 keyboard space down\n1 keyboard left  shift down # held\n2 keyboard space up\n"
                            "3 keyboard space down\n3 keyboard left shift up\n",
                            error))
        << error;
    input.Deliver(1, 0.0);
    std::vector<std::pair<std::string, bool>> seen;
    input.SetKeyPressTarget([&](const std::string& key, bool pressed) { seen.emplace_back(key, pressed); });
    input.Deliver(1, 0.0);
    input.Deliver(2, 0.0);
    input.Deliver(3, 0.0);
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{
                  {"space", true}, {"left shift", true}, {"space", false}, {"space", true}, {"left shift", false}}),
              seen);
}

TEST(ScriptedInputTest, KeysGoToTheFirstResponderOnly)
{
    ios::ScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("1 text ab\n2 text c\\u{301}d\n2 key backspace\n2 key backspace\n", error));
    input.Deliver(1, 0.0);
    auto field = std::make_shared<ios::TextInput>(ios::TextInput::Kind::kSingleLine, ios::Rect{});
    field->BecomeFirstResponder();
    EXPECT_TRUE(ios::SystemKeyboard::Shared().IsVisible());
    input.Deliver(2, 0.0);
    // The combining accent goes with its letter.
    EXPECT_EQ(u"", field->Text());
    field->SetText(u"ab");
    input.Deliver(2, 0.0);
    EXPECT_EQ(u"ab", field->Text());
    field->ResignFirstResponder();
    EXPECT_FALSE(ios::SystemKeyboard::Shared().IsVisible());
}
} // namespace scriptedinputtests
