#include "managed/game/services/PopupDialog.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Input.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Transform.h"
#include "managed/engine/Vector3.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/TextArray.h"
#include "managed/game/input/HelmDevice.h"
#include "managed/game/input/HelmInputManager.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/ScreenFlow.h"
#include "managed/game/services/TextTableNames.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(PopupDialog, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;

namespace
{
constexpr int32_t kEscapeKey = 27;

bool PressedThisTick(HelmDeviceControl* control)
{
    return control != nullptr && control->WasPressedThisTick();
}
} // namespace

PopupDialog* PopupDialog::Show(GameObject* callbackTarget, pravix::String* title, pravix::String* text,
                               pravix::Array<pravix::Ref<pravix::String>>* options, pravix::String* messageName)
{
    GameObject* copy = ScreenFlow::InstantiateUnderInterface(TessalyEngine::Resources::Load(PrefabPath()));
    // Without its prefab or a camera to hang under, the dialog cannot be shown; the caller goes on.
    if (copy == nullptr)
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(pravix::Literal<"PopupDialog: no dialog prefab or main camera for ">(), title));
        return nullptr;
    }

    PopupDialog* dialog = copy->GetComponent<PopupDialog>();
    dialog->callbackTarget = callbackTarget;
    dialog->titleLabel->SetText(title->ToUpper());
    dialog->textLabel->SetText(text);
    dialog->messageName = messageName;
    for (int32_t i = 0; i < dialog->optionLabels->Length(); i++)
    {
        UILabel* label = (*dialog->optionLabels)[i];
        if (i < options->Length())
        {
            label->SetText((*options)[i]);
            (*dialog->mirrorOptionLabels)[i]->SetText((*options)[i]);
        }
        else
            label->GetTransform()->GetParent()->GetParent()->GetGameObject()->SetActive(false);
    }
    dialog->shownOptions = options->Length();
    return dialog;
}

PopupDialog* PopupDialog::ShowNotice()
{
    auto* options = TextArray({NoticeButtonText()});
    return Show(nullptr, LanguageManager::Get(NoticeTitleKey(), TextTableNames::General()),
                LanguageManager::Get(NoticeTextKey(), TextTableNames::General()), options, pravix::String::Empty());
}

void PopupDialog::Choose(int32_t index)
{
    // A single button is the answer to any input; otherwise an input of no shown option is ignored.
    if (shownOptions == 1)
        index = 0;
    else if (index < 0 || index >= shownOptions)
        return;
    if (!pravix::String::IsNullOrEmpty(messageName) && Object::IsAlive(callbackTarget))
        callbackTarget->SendMessage(messageName, pravix::BoxValue(index), TessalyEngine::kRequireReceiver);
    Object::Destroy(GetGameObject());
}

void PopupDialog::TakeFocus()
{
    PointerPicker::PushFocus(this);
    PointerPicker::FocusClaimed = true;
}

void PopupDialog::ReleaseFocus()
{
    PointerPicker::RemoveFocus(this);
}

void PopupDialog::Start()
{
    TakeFocus();
}

void PopupDialog::OnDestroy()
{
    ReleaseFocus();
}

void PopupDialog::Update()
{
    if (PointerPicker::GetFocus() != this)
        return;
    PointerPicker::FocusClaimed = true;
    HelmDevice* device = HelmInputManager::CurrentDevice();
    if (device != nullptr && PressedThisTick(device->FaceButton1()))
        Choose(0);
    else if ((device != nullptr && PressedThisTick(device->FaceButton2())) ||
             TessalyEngine::Input::GetKeyUp(kEscapeKey))
        Choose(1);
    else if (device != nullptr && PressedThisTick(device->FaceButton4()))
        Choose(2);
}
} // namespace Game
