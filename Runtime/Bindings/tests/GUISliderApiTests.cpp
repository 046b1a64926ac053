#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Bindings/tests/ApplicationServicesTestSupport.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/IMGUI/Events/IMGUIEventsModule.h"
#include "Runtime/Time/TimeManager.h"
#include "managed/engine/Event.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIStyle.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/RectOffset.h"
#include "managed/engine/SendMouseEvents.h"
#include "managed/engine/SliderHandler.h"

namespace Game
{
// A script with one slider (or, with arrows, a horizontal scroller) at (0, 0, width, 20) that keeps the
// value each event gives and notes it as "kind:value"; a repaint notes the thumb's span too.
class SliderPanel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SliderPanel, TessalyEngine::PravixBehaviour)
public:
    SliderPanel() = default;
    PRAVIX_MESSAGE(void, OnGUI)
    {
        using namespace TessalyEngine;
        const int kind = int(Event::GetCurrent()->GetType());
        const Rect position(0.0f, 0.0f, width, 20.0f);
        if (arrow.Get() != nullptr)
        {
            value = GUI::Scroller(position, value, size, start, end, track, thumb, arrow, arrow, true);
        }
        else
        {
            const int32_t id = GUIUtility::GetControlID(GUI::SliderHint(), kFocusTypePassive, position);
            value = GUI::SliderCore(position, value, size, start, end, track, thumb, true, id);
            const Rect t = SliderHandler(position, value, size, start, end, track, thumb, true, id).GetThumbRect();
            if (kind == kGUIEventRepaint)
                thumbSpan = std::to_string(int(t.x)) + "-" + std::to_string(int(t.GetXMax()));
        }
        if (kind != kGUIEventLayout)
            seen.push_back(std::to_string(kind) + ":" + std::to_string(int(value)));
    }
    float width = 110.0f;
    float value = 0.0f;
    float size = 0.0f;
    float start = 0.0f;
    float end = 100.0f;
    pravix::Ref<TessalyEngine::GUIStyle> track;
    pravix::Ref<TessalyEngine::GUIStyle> thumb;
    pravix::Ref<TessalyEngine::GUIStyle> arrow;
    std::vector<std::string> seen;
    std::string thumbSpan;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::SliderPanel, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "SliderPanel") {}

namespace
{
class GUISliderApi : public ApplicationServicesTest
{
protected:
    void SetUp() override
    {
        ApplicationServicesTest::SetUp();
        s_RealTime = 100.0;
        m_Time->ResetTime();
        auto* gameObject = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str("Slider"));
        m_Panel = static_cast<Game::SliderPanel*>(gameObject->AddComponent(TypeOf<Game::SliderPanel>()));
        m_Panel->track = pravix::NewObject<TessalyEngine::GUIStyle>();
        m_Panel->thumb = pravix::NewObject<TessalyEngine::GUIStyle>();
        m_Panel->thumb->SetFixedWidth(10.0f);
        TessalyEngine::GUI::s_LastScrollerId = 0;
    }
    void TearDown() override
    {
        TessalyEngine::Object::DestroyImmediate(m_Panel->GetGameObject());
        TessalyEngine::SendMouseEvents::DoSendMouseEvents(1);
        GetGUIEventProcessor().ClearEventQueue();
        GetGUIEventProcessor().GetGUIState(0) = GUIState();
        ApplicationServicesTest::TearDown();
    }
    static void Send(int32_t type, float x)
    {
        InputEvent event;
        event.type = type;
        event.mousePosition = Vector2f(x, 10.0f);
        GetGUIEventProcessor().GetQueue().Push(event);
        GetGUIEventProcessor().ProcessEventQueue();
    }
    // A layout and a repaint with the pointer at x, after `milliseconds` more of real time.
    void RepaintAt(float x, double milliseconds = 0.0)
    {
        s_RealTime += milliseconds / 1000.0;
        Send(kEventMouseMove, x);
        GetGUIEventProcessor().RepaintDisplay(0);
    }
    Game::SliderPanel* m_Panel = nullptr;
};
} // namespace

// A 0..100 slider 110 wide with a thumb 10 wide moves a pixel per unit: a press off the thumb at 60
// centres it there and drags from 55; reversed, the thumb still spans 10 pixels, now from the right.
TEST_F(GUISliderApi, APressOffTheThumbCentresItThereAndDrags)
{
    Send(kEventMouseDown, 60.0f);
    Send(kEventMouseDrag, 70.0f);
    RepaintAt(70.0f);
    Send(kEventMouseUp, 70.0f);
    EXPECT_EQ(m_Panel->seen, (std::vector<std::string>{"0:55", "3:65", "2:65", "7:65", "1:65"}));
    EXPECT_EQ("65-75", m_Panel->thumbSpan);

    m_Panel->seen.clear();
    m_Panel->value = 55.0f;
    RepaintAt(0.0f);
    EXPECT_EQ("55-65", m_Panel->thumbSpan);
    m_Panel->start = 100.0f;
    m_Panel->end = 0.0f;
    RepaintAt(0.0f);
    EXPECT_EQ("45-55", m_Panel->thumbSpan) << "ppv -1: the value 55 lies 45 pixels from the left";
}

// A thumb 4 pixels wide is grabbed within 12 pixels about its centre: the press there drags from the
// value it had, it does not jump.
TEST_F(GUISliderApi, AThinThumbIsGrabbedWithinTwelvePixels)
{
    m_Panel->thumb->SetFixedWidth(4.0f);
    m_Panel->width = 104.0f;
    m_Panel->value = 50.0f;
    Send(kEventMouseDown, 56.5f);
    Send(kEventMouseDrag, 60.5f);
    EXPECT_EQ(m_Panel->seen, (std::vector<std::string>{"0:50", "3:54"}));
}

// A 0..100 slider with a thumb of 20: a trough press pages 0.9 of the thumb towards the
// pointer, again 250 ms later, then every 30 ms, and stops once the thumb reaches the pointer.
TEST_F(GUISliderApi, ATroughPressPagesTowardsThePointerOnTheRepeatClock)
{
    m_Panel->width = 100.0f;
    m_Panel->thumb->SetFixedWidth(0.0f);
    m_Panel->size = 20.0f;
    Send(kEventMouseDown, 65.0f);
    RepaintAt(65.0f, 249.0);
    RepaintAt(65.0f, 1.0);
    RepaintAt(65.0f, 29.0);
    RepaintAt(65.0f, 2.0);
    RepaintAt(65.0f, 30.0);
    RepaintAt(65.0f, 30.0);
    EXPECT_EQ(m_Panel->seen, (std::vector<std::string>{"0:18", "2:18", "7:18", "2:18", "7:36", "2:36", "7:36", "2:36",
                                                       "7:54", "2:54", "7:54", "2:54", "7:54"}));
    EXPECT_EQ(0, GetGUIEventProcessor().GetGUIState(0).hotControl) << "the thumb reached the pointer";
}

// A 0..100 bar with a thumb of 20 keeps to [0, 80] and its arrows step it by 10: a held arrow on its first repaint,
// again once 250 ms have passed, then every 30 ms (the clock is read in float seconds, so the test steps just past each
// mark); a bar running from 100 to 0 takes its first arrow upwards.
TEST_F(GUISliderApi, AHeldArrowStepsOnTheRepeatClock)
{
    for (const bool reversed : {false, true})
    {
        SCOPED_TRACE(reversed ? "100 to 0" : "0 to 100");
        m_Panel->arrow = pravix::NewObject<TessalyEngine::GUIStyle>();
        m_Panel->arrow->SetFixedWidth(10.0f);
        m_Panel->width = 120.0f;
        m_Panel->size = 20.0f;
        m_Panel->start = reversed ? 100.0f : 0.0f;
        m_Panel->end = reversed ? 0.0f : 100.0f;
        m_Panel->value = 40.0f;
        m_Panel->seen.clear();
        Send(kEventMouseDown, 5.0f);
        RepaintAt(5.0f);
        RepaintAt(5.0f, 249.0);
        RepaintAt(5.0f, 1.0);
        RepaintAt(5.0f, 29.0);
        RepaintAt(5.0f, 2.0);
        Send(kEventMouseUp, 5.0f);
        m_Panel->value = 95.0f;
        RepaintAt(5.0f);
        const std::vector<std::string> forwards{"0:40", "2:40", "7:30", "2:30", "7:30", "2:30", "7:20",
                                                "2:20", "7:20", "2:20", "7:10", "1:10", "2:80", "7:80"};
        const std::vector<std::string> backwards{"0:40", "2:40", "7:50", "2:50", "7:50", "2:50", "7:60",
                                                 "2:60", "7:60", "2:60", "7:70", "1:70", "2:80", "7:80"};
        EXPECT_EQ(m_Panel->seen, reversed ? backwards : forwards);
    }
}
