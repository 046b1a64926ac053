#pragma once
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine::UI
{
class Text;
}

namespace Game
{
// Game.InputProbe: logs "<game object's name>: submitted <text>" for each text an input field's end of
// editing hands it, so that a scripted tap, typing and the keyboard's done show what the field made of them.
// It gives the field's label the player's built-in font, which a scene cannot name.
class InputProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(InputProbe, TessalyEngine::PravixBehaviour)
public:
    InputProbe() = default;

    PRAVIX_MESSAGE(void, Awake);
    PRAVIX_MESSAGE(void, OnSubmitted, pravix::String* text);

    PRAVIX_FIELD(label, pravix::kFieldPublic, pravix::Ref<TessalyEngine::UI::Text>);
};
} // namespace Game
