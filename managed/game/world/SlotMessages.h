#pragma once

#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// The two messages of one of the HUD's action slots, each a method of a named object called with a float:
// the first when the slot is clicked, the second when the pointer comes over it. Neither is sent while the
// entries are off or the component is disabled.
class SlotMessages : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(SlotMessages, TessalyEngine::PravixBehaviour)
public:
    SlotMessages() = default;

    PRAVIX_MESSAGE(void, OnClick);
    PRAVIX_MESSAGE(void, OnHover, bool over);

    pravix::Ref<pravix::String> firstTarget;
    pravix::Ref<pravix::String> firstMethod;
    float firstArgument = 0;
    pravix::Ref<pravix::String> secondTarget;
    pravix::Ref<pravix::String> secondMethod;
    float secondArgument = 0;
    bool entriesEnabled = true;

private:
    void Send(pravix::String* target, pravix::String* method, float argument);
};
} // namespace Game
