#include "managed/game/world/InputTestView.h"

#include "Platform/Pravix/Number.h"
#include "Platform/Pravix/StringBuilder.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUI.h"
#include "managed/engine/Material.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmAxis.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/InputDeviceRegistry.h"

GAME_CLASS(InputTestView, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace inputtestviewdetail
{
using TessalyEngine::Color;

struct ButtonColour
{
    int32_t code;
    Color colour;
};

// The first pressed one wins, in this order.
const ButtonColour kButtonColours[] = {
    {15, Color::Green()}, {16, Color::Red()}, {17, Color::Blue()}, {18, Color::Yellow()}};

constexpr float kLabelX = 10.0f;
constexpr float kLabelTop = 10.0f;
constexpr float kLabelStep = 20.0f;
constexpr float kLabelWidth = 500.0f;
constexpr float kLabelExtraHeight = 15.0f;
} // namespace inputtestviewdetail
using namespace inputtestviewdetail;

void InputTestView::Start()
{
    viewRenderer = GetComponent<TessalyEngine::Renderer>();
}

void InputTestView::Update()
{
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device != HelmDevice::Null() && device != InputDeviceRegistry::RememberedDevice())
        InputDeviceRegistry::Refresh(true);

    Color colour = Color::White();
    for (const ButtonColour& button : kButtonColours)
        if (HelmAxis::ToBool(device->ControlByType(button.code)))
        {
            colour = button.colour;
            break;
        }
    viewRenderer->GetMaterial()->SetMainColor(colour);

    HelmStick* stick = device->MostRecentStick();
    const float step = kTurnRate * TessalyEngine::Time::GetDeltaTime();
    TessalyEngine::Transform* transform = GetTransform();
    transform->Rotate(TessalyEngine::Vector3::DownAxis(), step * stick->GetX());
    transform->Rotate(TessalyEngine::Vector3::RightAxis(), step * stick->GetY());
}

void InputTestView::OnGUI()
{
    pravix::List<pravix::Ref<InputDeviceEntry>>* entries = InputDeviceRegistry::Entries();
    for (int32_t i = 0; i < entries->Count(); i++)
    {
        InputDeviceEntry* entry = (*entries)[i];
        pravix::StringBuilder* text = pravix::NewObject<pravix::StringBuilder>();
        text->Append(pravix::Int32::ToString(i));
        text->Append(pravix::Literal<": #">());
        text->Append(pravix::Int32::ToString(entry->number));
        text->Append(pravix::Literal<" ">());
        text->Append(InputDeviceKindName(entry->kind));
        text->Append(pravix::Literal<" ">());
        text->Append(entry->pair.ToString());
        const float y = kLabelTop + kLabelStep * static_cast<float>(i);
        TessalyEngine::GUI::Label(TessalyEngine::Rect(kLabelX, y, kLabelWidth, y + kLabelExtraHeight),
                                  text->ToString());
    }
}
} // namespace Game
