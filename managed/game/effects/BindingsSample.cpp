#include "managed/game/effects/BindingsSample.h"

#include "Platform/Pravix/CultureInfo.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Color.h"
#include "managed/engine/GUI.h"
#include "managed/engine/Material.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(BindingsSample, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace bindingssampledetail
{
using TessalyEngine::GUI;
using TessalyEngine::Rect;

} // namespace bindingssampledetail
using namespace bindingssampledetail;

void BindingsSample::OnEnable()
{
    actionSet = SampleActionSet::CreateWithDefaultBindings();
    LoadBindings();
}

void BindingsSample::OnDisable()
{
    if (actionSet != nullptr)
        actionSet->Detach();
    actionSet = nullptr;
}

void BindingsSample::Start()
{
    renderer = GetComponent<TessalyEngine::Renderer>();
}

void BindingsSample::Update()
{
    const float step = kTurnRate * TessalyEngine::Time::GetDeltaTime();
    const TessalyEngine::Vector2 stick = actionSet->move->Value();
    TessalyEngine::Transform* transform = GetTransform();
    transform->RotateAroundAxis(TessalyEngine::Vector3(0, -1, 0), step * stick.x, TessalyEngine::kSpaceWorld);
    transform->RotateAroundAxis(TessalyEngine::Vector3(1, 0, 0), step * stick.y, TessalyEngine::kSpaceWorld);
    const TessalyEngine::Color white(1, 1, 1, 1);
    const TessalyEngine::Color a = actionSet->actionA->IsPressed() ? TessalyEngine::Color(1, 0, 0, 1) : white;
    const TessalyEngine::Color b = actionSet->actionB->IsPressed() ? TessalyEngine::Color(0, 1, 0, 1) : white;
    renderer->GetMaterial()->SetMainColor(TessalyEngine::Color::Interpolate(a, b, 0.5f));
}

void BindingsSample::OnGUI()
{
    pravix::CultureInfo* culture = pravix::CultureInfo::InvariantCulture();
    const bool capturing = actionSet->CapturingAction() != nullptr;
    GUI::Label(Rect(10, 10, 300, 32), pravix::String::Concat(CapturingText(), capturing ? pravix::Literal<"True">()
                                                                                        : pravix::Literal<"False">()));
    float y = 35;
    HelmActionSet::ActionList* actions = actionSet->Actions();
    if (actions->Count() > 0)
    {
        y = 32;
        for (int32_t i = 0; i < actions->Count(); i++)
        {
            HelmAction* action = (*actions)[i];
            GUI::Label(Rect(10, y, 300, 22),
                       pravix::String::Concat(
                           {action->Name(), action->IsCapturing() ? CapturingSuffix() : pravix::String::Empty(),
                            pravix::Literal<" = ">(), pravix::Single::ToString(action->Value(), culture)}));
            y += 22;
            HelmAction::BindingList* bindings = action->UsableBindings();
            for (int32_t b = 0; b < bindings->Count(); b++)
            {
                HelmBinding* binding = (*bindings)[b];
                GUI::Label(
                    Rect(45, y, 300, 22),
                    pravix::String::Concat({binding->DeviceLabel(), pravix::Literal<": ">(), binding->ControlLabel()}));
                if (GUI::Button(Rect(20, y + 3, 20, 17), pravix::Literal<"-">()))
                    action->Unbind(binding);
                y += 22;
            }
            if (GUI::Button(Rect(20, y + 3, 20, 17), pravix::Literal<"+">()))
                action->BeginCapture();
            if (GUI::Button(Rect(50, y + 3, 50, 17), pravix::Literal<"Reset">()))
                action->RestoreStandardBindings();
            y += 25;
        }
        y += 3;
    }
    if (GUI::Button(Rect(20, y, 50, 22), pravix::Literal<"Load">()))
        LoadBindings();
    if (GUI::Button(Rect(80, y, 50, 22), pravix::Literal<"Save">()))
        SaveBindings();
    if (GUI::Button(Rect(140, y, 50, 22), pravix::Literal<"Reset">()))
        actionSet->RestoreStandardBindings();
}

void BindingsSample::SaveBindings()
{
    savedBindings = actionSet->ExportBindings();
    TessalyEngine::PlayerPrefs::SetString(BindingsKey(), savedBindings);
}

void BindingsSample::LoadBindings()
{
    if (!TessalyEngine::PlayerPrefs::HasKey(BindingsKey()))
        return;
    savedBindings = TessalyEngine::PlayerPrefs::GetString(BindingsKey());
    actionSet->ImportBindings(savedBindings);
}

void BindingsSample::SavePreferences()
{
    TessalyEngine::PlayerPrefs::Save();
}
} // namespace Game
