#pragma once
#include <string>

#include "managed/engine/PravixBehaviour.h"

namespace TessalyEngine
{
class GUISkin;
}

namespace Game
{
// Game.GUIProbe: lays out a label, a button and a 0..100 slider in its skin through the automatic layout, in
// a window at (100, 50, 480, 390),
// logging "<game object's name>: pressed" for each click of the button and "<name>: slider <value>" each
// time the slider's value changes, so that a scripted tap and drag show what the GUI made of them.
class GUIProbe : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(GUIProbe, TessalyEngine::PravixBehaviour)
public:
    GUIProbe() = default;

    PRAVIX_MESSAGE(void, OnGUI);

    PRAVIX_FIELD(skin, pravix::kFieldPublic, pravix::Ref<TessalyEngine::GUISkin>);

private:
    void Say(const std::string& message);
    void Controls();

    float m_Value = 0.0f;
};
} // namespace Game
