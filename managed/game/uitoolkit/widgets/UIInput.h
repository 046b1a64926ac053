#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Serialization.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace TessalyEngine
{
class TouchScreenKeyboard;
}

namespace Game
{
class UILabel;

// The text-input field. The event system asks only whether the selected object carries one; typing lands
// with the field itself: selecting it opens the on-screen keyboard on its value, whose text becomes the value
// frame by frame until the keyboard closes.
class UIInput : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIInput, TessalyEngine::PravixBehaviour)
public:
    UIInput();

    // Never null.
    pravix::String* GetValue();
    // A different text is stored, shown in the label (its tail when wider) and runs onChange with this field
    // as the current one.
    void SetValue(pravix::String* value);

    PRAVIX_MESSAGE(void, OnSelect, bool selected);
    PRAVIX_MESSAGE(void, Update);
    PRAVIX_MESSAGE(void, OnDisable);

    // The field whose change callbacks are running.
    static inline pravix::Ref<UIInput> current;

private:
    void CloseKeyboard();
    void ShowValue();

    SERIALIZED_FIELD_AS(m_Value, "value", pravix::kFieldPrivate, pravix::Ref<pravix::String>);

public:
    PRAVIX_FIELD(onChange, pravix::kFieldPublic, pravix::Ref<EventDelegate::EntryList>);
    // The label that shows the value.
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);

private:
    pravix::Ref<TessalyEngine::TouchScreenKeyboard> m_Keyboard;
    // What the label was last given the value for.
    pravix::Ref<pravix::String> m_ShownValue;
    pravix::Ref<UILabel> m_ShownLabel;
    int32_t m_ShownWidth = -1;
};
} // namespace Game
