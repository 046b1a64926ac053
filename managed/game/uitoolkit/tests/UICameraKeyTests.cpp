#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "managed/game/uitoolkit/tests/UICameraHarness.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KiteKeyNavigation.h"
#include "managed/game/uitoolkit/widgets/UIPopupList.h"

namespace Game
{
namespace
{
using Lines = std::vector<std::string>;
using TessalyEngine::GameObject;
using TessalyEngine::Vector2;

// The keys and axes the event system reads, through its replaceable queries.
struct Keys
{
    static inline std::set<int32_t> down;
    static inline std::set<int32_t> up;
    static inline std::map<std::string, float> axes;
};

class KeyTest : public UICameraTest
{
protected:
    KeyTest()
    {
        Keys::down.clear();
        Keys::up.clear();
        Keys::axes.clear();
        UICamera::keyDownQuery = UICamera::KeyQuery::Create([](int32_t key) { return Keys::down.count(key) != 0; });
        UICamera::keyUpQuery = UICamera::KeyQuery::Create([](int32_t key) { return Keys::up.count(key) != 0; });
        UICamera::anyKeyDownQuery = UICamera::AnyKeyQuery::Create([]() { return !Keys::down.empty(); });
        UICamera::axisQuery = UICamera::AxisQuery::Create(
            [](pravix::String* name)
            {
                auto found = Keys::axes.find(name->ToUTF8());
                return found == Keys::axes.end() ? 0.0f : found->second;
            });
        events = MakeEventCamera("camera", 0.0f);
        events->useTouch = false;
        // The mouse rests where nothing is, read once, so only the keys move the hover.
        MoveMouse(195.0f, 95.0f);
        UICamera::SetCurrentScheme(UICamera::kMouseScheme);
        Frame(1.01);
    }
    ~KeyTest() override { UIPopupList::current = nullptr; }

    // A button the controller starts on.
    GameObject* MakeFocus(const char* name, float x0, float x1, float y0, float y1)
    {
        GameObject* button = MakeButton(name, x0, x1, y0, y1);
        button->AddComponent<KiteKeyNavigation>()->startsSelected = true;
        return button;
    }
    void KeyFrame(double seconds, std::set<int32_t> down = {}, std::set<int32_t> up = {})
    {
        Keys::down = std::move(down);
        Keys::up = std::move(up);
        Frame(seconds);
        Keys::down.clear();
        Keys::up.clear();
    }
    // The log's lines that carry the message.
    Lines Only(const std::string& message)
    {
        Lines kept;
        for (const std::string& line : Log())
        {
            if (line.find(message) != std::string::npos)
                kept.push_back(line);
        }
        return kept;
    }

    UICamera* events = nullptr;
};

TEST_F(KeyTest, AHeldStickNavigatesAtOnceThenEveryQuarterSecond)
{
    MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    Keys::axes["Vertical"] = 0.75f;
    KeyFrame(1.05);
    EXPECT_TRUE(Only("OnNavigate").empty()) << "exactly at the threshold nothing happens";
    EXPECT_NE(UICamera::GetCurrentScheme(), UICamera::kControllerScheme);

    Keys::axes["Vertical"] = 0.8f;
    Keys::axes["Horizontal"] = 0.9f;
    const double start = 1.1;
    for (int frame = 0; frame < 60; frame++)
    {
        KeyFrame(start + frame / 60.0);
        if (frame == 0)
        {
            EXPECT_EQ(Only("OnNavigate"), Lines({"A OnNavigate 273"})) << "the vertical step first, at once";
        }
    }
    const Lines steps = Only("OnNavigate");
    EXPECT_GE(steps.size(), 4u);
    EXPECT_LE(steps.size(), 5u);
    for (const std::string& step : steps)
        EXPECT_EQ(step, "A OnNavigate 273") << "a vertical step delays the horizontal one";
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kControllerScheme);
}

TEST_F(KeyTest, SubmitPressesAndClicksTheControllersObjectInTheControllerScheme)
{
    GameObject* a = MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    KeyFrame(1.10, {UICamera::kReturnKey});
    KeyFrame(1.20, {}, {UICamera::kReturnKey});
    EXPECT_EQ(Log(), Lines({"A OnHover true", "A OnPress true", "A OnSelect true", "A OnKey 13", "A OnPress false",
                            "A OnClick"}))
        << "the submit key is a key event too";
    EXPECT_EQ(UICamera::controllerPointer->current.Get(), a);
}
TEST_F(KeyTest, KeypadEnterStandsForAReturnSubmitKey)
{
    struct Case
    {
        int32_t submit;
        int32_t altSubmit;
        bool presses;
        int32_t currentKey;
    };
    const Case cases[] = {
        {UICamera::kReturnKey, UICamera::kFirstJoystickButton, true, UICamera::kReturnKey},
        {65, UICamera::kReturnKey, true, 65},
        {65, 66, false, UICamera::kFirstJoystickButton},
    };
    MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    // Without keyboard key events the submit test alone sets the current key.
    events->useKeyboard = false;
    double t = 1.1;
    for (const Case& c : cases)
    {
        events->submitKey = c.submit;
        events->altSubmitKey = c.altSubmit;
        UICamera::SetCurrentScheme(UICamera::kControllerScheme);
        Log().clear();
        KeyFrame(t += 0.1, {UICamera::kKeypadEnterKey});
        EXPECT_EQ(!Only("OnPress true").empty(), c.presses) << c.submit << " " << c.altSubmit;
        EXPECT_EQ(UICamera::GetCurrentKey(), c.currentKey) << c.submit << " " << c.altSubmit;
        KeyFrame(t += 0.1, {}, {UICamera::kKeypadEnterKey});
    }
}

TEST_F(KeyTest, KeyEventsFollowTheTableAndTheSettings)
{
    GameObject* a = MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    static Lines callbacks;
    callbacks.clear();
    UICamera::onKey = UICamera::ObjectKeyCallback::Create(
        [](GameObject* target, int32_t key)
        {
            callbacks.push_back((target == nullptr ? std::string("none") : target->GetName()->ToUTF8()) + " " +
                                std::to_string(key));
        });
    KeyFrame(1.1, {331, 97});
    EXPECT_EQ(callbacks, Lines({"none 97", "none 331"})) << "in the table's order, raised for no object too";
    EXPECT_TRUE(Only("OnKey").empty());

    UICamera::controllerPointer->current = a;
    Keys::axes["Vertical"] = -1.0f;
    KeyFrame(1.2, {UICamera::kDownArrowKey, 97});
    EXPECT_EQ(Only("On"), Lines({"A OnNavigate 274", "A OnKey 97"})) << "the navigation key is not a key event";
    Keys::axes.clear();

    struct Case
    {
        bool useMouse;
        bool useKeyboard;
        bool useController;
        Lines expected;
    };
    const Case cases[] = {
        {false, true, true, {}},
        {true, false, true, {"A OnKey 331"}},
        {true, true, false, {"A OnKey 97"}},
    };
    double t = 1.2;
    for (const Case& c : cases)
    {
        events->useMouse = c.useMouse;
        events->useKeyboard = c.useKeyboard;
        events->useController = c.useController;
        UICamera::controllerPointer->current = a;
        Keys::axes["Horizontal"] = 1.0f;
        Log().clear();
        KeyFrame(t += 0.3, {331, 97});
        if (c.useController)
            EXPECT_EQ(Only("OnNavigate"), Lines({"A OnNavigate 275"}));
        else
            EXPECT_TRUE(Only("OnNavigate").empty()) << "no axis is read without the controller";
        EXPECT_EQ(Only("OnKey"), c.expected) << c.useMouse << c.useKeyboard << c.useController;
    }
}

TEST_F(KeyTest, PanAxesSendTheirValuesTimesTheFrameTime)
{
    MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    events->horizontalPanAxis = pravix::Literal<"Pan X">();
    events->verticalPanAxis = pravix::Literal<"Pan Y">();
    static Lines callbacks;
    callbacks.clear();
    UICamera::onPan = UICamera::ObjectVectorCallback::Create([](GameObject*, Vector2 delta)
                                                             { callbacks.push_back(std::to_string(delta.x)); });
    Keys::axes["Pan X"] = 0.5f;
    KeyFrame(1.2);
    Log().clear();
    KeyFrame(1.2 + 1.0 / 60.0);
    EXPECT_EQ(Only("OnPan"), Lines({"A OnPan 0.0083 0.0000"}));
    EXPECT_EQ(callbacks.size(), 2u) << "raised before the message, every frame";
    EXPECT_EQ(UICamera::GetCurrentScheme(), UICamera::kControllerScheme);
}

TEST_F(KeyTest, PausedKeysStopExceptWhileAPopupListIsOpen)
{
    MakeFocus("A", 10.0f, 30.0f, 10.0f, 30.0f);
    UICamera::SetKeyInputPaused(true);
    Keys::axes["Vertical"] = 1.0f;
    KeyFrame(1.1, {97});
    EXPECT_TRUE(UICamera::IsKeyInputPaused());
    EXPECT_TRUE(Only("OnNavigate").empty());
    EXPECT_TRUE(Only("OnKey").empty());

    auto* popup = MakeWith<UIPopupList>("popup");
    popup->openList = Make("items");
    UIPopupList::current = popup;
    EXPECT_FALSE(UICamera::IsKeyInputPaused());
    KeyFrame(1.2, {97});
    EXPECT_EQ(Only("A On"), Lines({"A OnHover true", "A OnNavigate 273", "A OnKey 97"}));
}

TEST_F(KeyTest, TheLastEventPositionInTheControllerSchemeIsTheHoveredWidgetsCentre)
{
    GameObject* a = MakeButton("A", 60.0f, 90.0f, 30.0f, 70.0f);
    UICamera::SetLastEventPosition(Vector2(5.0f, 6.0f));
    EXPECT_EQ(UICamera::GetLastEventPosition().x, 5.0f);
    UICamera::SetCurrentScheme(UICamera::kControllerScheme);
    UICamera::hoverObject = nullptr;
    EXPECT_EQ(UICamera::GetLastEventPosition().y, 6.0f) << "nothing hovered";
    UICamera::SetHoveredObject(a);
    const Vector2 centre = UICamera::GetLastEventPosition();
    EXPECT_NEAR(centre.x, 75.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
    // No camera draws the layer: the pointer's last position stands for the object.
    auto* camera = events->GetGameObject()->GetComponent<TessalyEngine::Camera>();
    camera->SetCullingMask(camera->GetCullingMask() & ~(1 << 30));
    a->SetLayer(30);
    EXPECT_EQ(UICamera::GetLastEventPosition().x, 5.0f);
    UICamera::SetCurrentScheme(UICamera::kMouseScheme);
    EXPECT_EQ(UICamera::GetLastEventPosition().x, 5.0f);
}

TEST_F(KeyTest, KeyDirectionsReportTheFirstKeyThatWentDown)
{
    Keys::down = {UICamera::kDownArrowKey, 'w'};
    EXPECT_EQ(UICamera::GetKeyDirection(UICamera::kUpArrowKey, UICamera::kDownArrowKey), -1);
    EXPECT_EQ(UICamera::GetCurrentKey(), UICamera::kDownArrowKey);
    EXPECT_EQ(UICamera::GetKeyDirection(UICamera::kUpArrowKey, 'w', UICamera::kDownArrowKey, 's'), 1);
    EXPECT_EQ(UICamera::GetCurrentKey(), 'w');
    Keys::down.clear();
    EXPECT_EQ(UICamera::GetKeyDirection(UICamera::kUpArrowKey, UICamera::kDownArrowKey), 0);
}

TEST_F(KeyTest, TheCameraForALayerIsAnEventCameraElseAnyCameraDrawingIt)
{
    TessalyEngine::Camera* own = events->GetCachedCamera();
    own->SetCullingMask(1 << 5);
    TessalyEngine::Camera* other = MakeCamera("other", 3.0f);
    other->SetCullingMask((1 << 5) | (1 << 7));
    EXPECT_EQ(KiteTools::CameraForLayer(5), own) << "the event camera first";
    EXPECT_EQ(KiteTools::CameraForLayer(7 + 32), other) << "the layer taken modulo 32";
    other->SetEnabled(false);
    EXPECT_EQ(KiteTools::CameraForLayer(7), nullptr);
    EXPECT_EQ(KiteTools::AllKeyCodes.back(), 349);
}
} // namespace
} // namespace Game
