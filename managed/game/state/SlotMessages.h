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

    PRAVIX_FIELD(firstTarget, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(firstMethod, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(firstArgument, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(secondTarget, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondMethod, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(secondArgument, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(entriesEnabled, pravix::kFieldPublic, bool) = true;

private:
    void Send(pravix::String* target, pravix::String* method, float argument);
};
} // namespace Game
