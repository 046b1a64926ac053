#pragma once
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
// The popup list: a list of texts and the one selected. The event system asks whether one is open and
// which object opened it.
class UIPopupList : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIPopupList, TessalyEngine::PravixBehaviour)
public:
    UIPopupList();

    // The current list shows its items, or is still fading them out.
    static bool IsOpen();

    pravix::String* GetValue() const { return m_Selection.Get(); }
    // Selecting a different text runs onChange with this list as the current one.
    void SetValue(pravix::String* value);
    // Forgets the items; the selection stays.
    void Clear();

    static inline pravix::Ref<UIPopupList> current;
    // The object that opened the current list.
    static inline pravix::Ref<TessalyEngine::GameObject> source;
    PRAVIX_FIELD(items, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<pravix::String>>>);
    PRAVIX_FIELD(onChange, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    pravix::Ref<TessalyEngine::GameObject> openList;
    // Unscaled time at which the fade-out ends.
    float fadeOutEndTime = 0.0f;

private:
    // The class table stores the selection behind the accessors.
    friend void pravix::DescribeClass<UIPopupList>(pravix::ClassBuilder<UIPopupList>& c);

    SERIALIZED_FIELD_AS(m_Selection, "selection", pravix::kFieldPrivate, pravix::Ref<pravix::String>);
};
} // namespace Game
