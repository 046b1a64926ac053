#include "managed/game/battle/ChoiceMenu.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Camera.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/SceneManagement/SceneManager.h"
#include "managed/engine/Time.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmDeviceControl.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/input/HelmStick.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(ChoiceMenu, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Vector3;

namespace
{
// Past this the stick pushes.
constexpr float kStickThreshold = 0.9f;
const Color kPlainColour(0.76f, 0.91f, 0.91f, 1.0f);
const Color kHighlightColour(0.91f, 0.79f, 0.0f, 1.0f);
} // namespace

ChoiceMenu::ChoiceMenu() : items(pravix::NewObject<ItemList>()) {}

pravix::String* ChoiceMenu::ChoiceKey(int32_t choice)
{
    if (choice == 0)
        return pravix::Literal<"ChoiceStart">();
    if (choice == 1)
        return pravix::Literal<"ChoiceOptions">();
    return pravix::Literal<"ChoiceExtras">();
}

Vector3 ChoiceMenu::ItemPosition(int32_t item)
{
    return (*items)[item]->GetTransform()->GetPosition();
}

void ChoiceMenu::Start()
{
    index = 0;
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = false;
    PointerPicker::MenuSelectionActive = true;
    PointerPicker::MenuSelectionPosition = ItemPosition(0);
    ShowChoice(0);
}

void ChoiceMenu::ShowChoice(int32_t choice)
{
    Highlight(choice == 0 ? 0 : (choice == 1 ? 2 : 1));
    descriptionLabel->SetText(
        LanguageSettings::Instance()->GetTextOr(ChoiceKey(choice), TextTable(), pravix::Literal<"">()));
}

void ChoiceMenu::Highlight(int32_t item)
{
    for (int32_t i = 0; i < items->Count(); i++)
    {
        const Color colour = i == item ? kHighlightColour : kPlainColour;
        pravix::Ref<KiteWidget>((*items)[i]->GetComponentInChildren<KiteWidget>())->SetColor(colour);
        pravix::Ref<KiteButtonColor>((*items)[i]->GetComponent<KiteButtonColor>())->SetDefaultColor(colour);
    }
}

void ChoiceMenu::Close()
{
    GetGameObject()->SetActive(false);
}

void ChoiceMenu::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = false;
    PointerPicker::MenuSelectionActive = true;
    const pravix::Ref<HelmDevice> device = HelmInputManager::CurrentDevice();
    const float y = pravix::Ref<HelmStick>(device->MostRecentStick())->GetY();
    bool moved = false;
    if (y > kStickThreshold && !stickLatch)
    {
        stickLatch = true;
        index = TessalyEngine::Mathf::MaxOf(index - 1, 0);
        moved = true;
    }
    else if (y < -kStickThreshold && !stickLatch)
    {
        stickLatch = true;
        index = TessalyEngine::Mathf::MinOf(index + 1, items->Count() - 1);
        moved = true;
    }
    else if (y >= -kStickThreshold && y <= kStickThreshold)
        stickLatch = false;
    if (moved)
    {
        Vector3 pointer = ItemPosition(index);
        pointer.x += kPointerOffset;
        PointerPicker::MenuSelectionPosition = pointer;
    }
    if (HelmDeviceControl* close = device->ControlByType(kCloseControl);
        close != nullptr && close->WasPressedThisTick())
        Close();
    if (!TessalyEngine::SceneManagement::SceneManager::GetActiveScene().GetName()->Equals(FadingSceneName()))
        return;
    if (!TessalyEngine::Object::IsAlive(cameraFilter))
    {
        if (TessalyEngine::Camera* main = TessalyEngine::Camera::GetMain())
            cameraFilter = main->GetComponent<TvFilterArcade>();
    }
    if (TessalyEngine::Object::IsAlive(cameraFilter))
        cameraFilter->fade =
            TessalyEngine::Mathf::Interpolate(cameraFilter->fade, 0.0f, TessalyEngine::Time::GetDeltaTime());
}

void ChoiceMenu::OnDisable()
{
    PointerPicker::RemoveFocus(this);
    if (TessalyEngine::Object::IsAlive(cameraFilter))
        cameraFilter->fade = 1.0f;
}
} // namespace Game
