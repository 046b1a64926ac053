#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// Types its label's text out a character at a time after a delay, with the player names put in, ticking
// a sound at each space.
class TypewriterLabel : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(TypewriterLabel, TessalyEngine::PravixBehaviour)
public:
    TypewriterLabel() = default;

    static constexpr pravix::TextConstant<"type_tick"> TypingSound{};
    static constexpr float kCharacterSeconds = 0.03f;

    PRAVIX_MESSAGE(void, Start);
    pravix::Routine MakeTypingRoutine();

    PRAVIX_FIELD(fullText, pravix::kFieldPublic, pravix::Ref<pravix::String>);
    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<UILabel>);
    PRAVIX_FIELD(startDelay, pravix::kFieldPublic, float) = 0;
};
} // namespace Game
