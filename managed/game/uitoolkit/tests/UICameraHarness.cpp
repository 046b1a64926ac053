#include "managed/game/uitoolkit/tests/UICameraHarness.h"

#include <cstdio>

#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(EventLog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
std::vector<std::string>& EventLog::Lines()
{
    static std::vector<std::string> lines;
    return lines;
}

std::string EventLog::Name(TessalyEngine::GameObject* object)
{
    return object == nullptr ? "none" : object->GetName()->ToUTF8();
}

void EventLog::Note(const char* message, const std::string& argument)
{
    std::string line = Name(GetGameObject()) + " " + message;
    if (!argument.empty())
        line += " " + argument;
    Lines().push_back(line);
}

void EventLog::OnPan(TessalyEngine::Vector2 delta)
{
    char text[48];
    std::snprintf(text, sizeof(text), "%.4f %.4f", delta.x, delta.y);
    Note("OnPan", text);
}

void EventLog::OnNest()
{
    Note("OnNest");
    UICamera::DispatchEvent(GetGameObject(), pravix::Literal<"OnNest">(), nullptr);
}

UICameraTest::UICameraTest()
{
    EventLog::Lines().clear();
    UICamera::EnsureClassState();
    // The time manager's first frame does not advance and later ones advance by at most a third of a
    // second, so the clock is brought to 1 s in small steps: from then on the unscaled time is the step's.
    for (double t = 0.0; t <= 1.0; t += 0.25)
        StepClock(t);
}

UICameraTest::~UICameraTest()
{
    UICamera::hoverObject = nullptr;
    UICamera::selectedObject = nullptr;
    UICamera::tooltipObject = nullptr;
    UICamera::tooltipTime = 0.0f;
    UICamera::fallbackTarget = nullptr;
    UICamera::eventMirror = nullptr;
    UICamera::touchCountQuery = nullptr;
    UICamera::touchQuery = nullptr;
    UICamera::onHover = nullptr;
    UICamera::onSelect = nullptr;
    UICamera::onTooltip = nullptr;
    UICamera::onCustomInput = nullptr;
    UICamera::onScreenResize = nullptr;
    UICamera::onSchemeChange = nullptr;
    UICamera::onKey = nullptr;
    UICamera::onNavigate = nullptr;
    UICamera::onPan = nullptr;
    UICamera::keyDownQuery = UICamera::KeyQuery::Create(&UICamera::DefaultKeyDown);
    UICamera::keyUpQuery = UICamera::KeyQuery::Create(&UICamera::DefaultKeyUp);
    UICamera::axisQuery = UICamera::AxisQuery::Create(&UICamera::DefaultAxis);
    UICamera::anyKeyDownQuery = nullptr;
    UICamera::keyInputPausedFlag = false;
    UICamera::nextAxisTime = 0.0f;
    UICamera::touchesSeen = true;
    UICamera::activeTouches->Clear();
    UICamera::activeTouchIds->Clear();
    for (int32_t b = 0; b < 3; b++)
        UICamera::mousePointers->Data()[b] = pravix::New<UICameraTouch>();
    UICamera::controllerPointer = pravix::New<UICameraTouch>();
    UICamera::SetCurrentScheme(UICamera::kTouchScheme);
    SetMouseButton(0, false);
    EndInputFrame();
}

UICamera* UICameraTest::MakeEventCamera(const char* name, float depth, int width, int height)
{
    TessalyEngine::Camera* camera = MakeCamera(name, depth, width, height);
    auto* events = camera->GetGameObject()->AddComponent<UICamera>();
    events->Start();
    return events;
}

TessalyEngine::GameObject* UICameraTest::MakeButton(const char* name, float x0, float x1, float y0, float y1,
                                                    int32_t depth, TessalyEngine::GameObject* parent)
{
    const TessalyEngine::Vector3 center((x0 + x1) * 0.5f - 100.0f, (y0 + y1) * 0.5f - 50.0f, 0.0f);
    const TessalyEngine::Vector3 half((x1 - x0) * 0.5f, (y1 - y0) * 0.5f, 1.0f);
    TessalyEngine::GameObject* button = MakeBox(name, center, half, parent);
    button->AddComponent<KiteWidget>()->SetDepth(depth);
    button->AddComponent<EventLog>();
    return button;
}

void UICameraTest::Frame(double seconds)
{
    StepClock(seconds);
    for (int32_t i = 0; i < UICamera::eventCameras->count; i++)
        UICamera::eventCameras->GetAt(i)->Update();
    for (int32_t i = 0; i < UICamera::eventCameras->count; i++)
        UICamera::eventCameras->GetAt(i)->LateUpdate();
    EndInputFrame();
}

void UICameraTest::SetLeftButton(bool held)
{
    SetMouseButton(0, held);
}
} // namespace Game
