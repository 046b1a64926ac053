#include "managed/game/screens/PointerPicker.h"

#include "managed/game/core/GameClass.h"

GAME_CLASS(PointerPicker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
PointerPicker::FocusEntries* PointerPicker::EnsureFocusList()
{
    if (!FocusList)
        FocusList = pravix::New<FocusEntries>();
    return FocusList.Get();
}

void PointerPicker::PushFocus(TessalyEngine::Object* screen)
{
    FocusEntries* list = EnsureFocusList();
    if (!list->Contains(screen))
        list->Insert(0, screen);
}

TessalyEngine::Object* PointerPicker::GetFocus()
{
    if (!FocusList || FocusList->Count() == 0)
        return nullptr;
    return (*FocusList)[0].Get();
}

void PointerPicker::RemoveFocus(TessalyEngine::Object* screen)
{
    if (!FocusList)
        return;
    const int32_t index = FocusList->IndexOf(screen);
    if (index >= 0)
        FocusList->RemoveAt(index);
}

void PointerPicker::DropDestroyedFocusEntries()
{
    if (FocusList)
        FocusList->RemoveAll([](const pravix::Ref<TessalyEngine::Object>& entry)
                             { return !TessalyEngine::Object::IsAlive(entry.Get()); });
    if (!FocusList || FocusList->Count() == 0)
    {
        FocusClaimed = false;
        MenuSelectionActive = false;
    }
}
} // namespace Game
