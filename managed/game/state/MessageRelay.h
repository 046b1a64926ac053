#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// Forwards a toggle to another object as one of two named messages, the frame after, with the text argument
// or else the number. The target is its parent, itself, or the object of that name, resolved at start.
class MessageRelay : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MessageRelay, TessalyEngine::PravixBehaviour)
public:
    MessageRelay() = default;

    static constexpr pravix::TextConstant<"MessageRelay: no target named "> MissingTargetText{};
    static constexpr pravix::TextConstant<"MessageRelay: off passed on"> OffSentText{};

    PRAVIX_MESSAGE(void, Start);
    PRAVIX_MESSAGE(void, OnToggle, bool on);

    PRAVIX_FIELD(useParent, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(useSelf, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(targetName, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(onMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(offMessage, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(numberArgument, pravix::kFieldPublic, float) = 0;
    PRAVIX_FIELD(textArgument, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(target, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GameObject>);

private:
    pravix::Routine MakeRelayRoutine(pravix::String* message, bool off);
};
} // namespace Game
