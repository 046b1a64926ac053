#include "managed/game/uitoolkit/widgets/UIPopupList.h"

#include "managed/engine/Serialization.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/tools/KiteUnscaledClock.h"

GAME_CLASS(UIPopupList, TessalyEngine::PravixBehaviour) {}

namespace Game
{
UIPopupList::UIPopupList()
    : items(pravix::New<pravix::List<pravix::Ref<pravix::String>>>()), onChange(pravix::New<EventDelegate::EntryList>())
{
}

void UIPopupList::SetValue(pravix::String* value)
{
    const bool same = value == nullptr ? m_Selection == nullptr : m_Selection != nullptr && *value == *m_Selection;
    if (same)
        return;
    m_Selection = value;
    // The list that sends a change is the current one while its callbacks run, whichever list is open.
    pravix::Ref<UIPopupList> before = current;
    current = this;
    EventDelegate::RunAll(onChange.Get());
    current = before;
}

void UIPopupList::Clear()
{
    items->Clear();
}

bool UIPopupList::IsOpen()
{
    UIPopupList* list = current.Get();
    return TessalyEngine::Object::IsAlive(list) && (TessalyEngine::Object::IsAlive(list->openList.Get()) ||
                                                    list->fadeOutEndTime > KiteUnscaledClock::GetTime());
}
} // namespace Game
