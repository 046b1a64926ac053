#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"

namespace Game
{
class UILabel;

// The text-input field. The event system asks only whether the selected object carries one; typing lands
// with the field itself.
class UIInput : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(UIInput, TessalyEngine::PravixBehaviour)
public:
    UIInput();

    // Never null.
    pravix::String* GetValue();
    // A different text is stored and runs onChange with this field as the current one.
    void SetValue(pravix::String* value);

    // The field whose change callbacks are running.
    static inline pravix::Ref<UIInput> current;
    pravix::Ref<EventDelegate::EntryList> onChange;
    // The label that shows the value.
    pravix::Ref<UILabel> label;

private:
    // The class table stores the value behind the accessors.
    friend void pravix::DescribeClass<UIInput>(pravix::ClassBuilder<UIInput>& c);

    pravix::Ref<pravix::String> m_Value;
};
} // namespace Game
