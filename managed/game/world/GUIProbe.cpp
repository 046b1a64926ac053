#include "managed/game/world/GUIProbe.h"

#include <cstdio>
#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/GUI.h"
#include "managed/engine/GUIAutoLayout.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(GUIProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void GUIProbe::Say(const std::string& message)
{
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": " + message;
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}

void GUIProbe::OnGUI()
{
    TessalyEngine::GUI::SetSkin(skin);
    GUIProbe* self = this;
    TessalyEngine::GUI::Window(1, TessalyEngine::Rect(100.0f, 50.0f, 480.0f, 390.0f),
                               TessalyEngine::GUI::WindowDrawCallback::Create([self](int32_t) { self->Controls(); }),
                               pravix::Str(""));
}

void GUIProbe::Controls()
{
    TessalyEngine::GUIAutoLayout::Label(pravix::Str("Level"), nullptr);
    if (TessalyEngine::GUIAutoLayout::Button(pravix::Str("Go"), nullptr))
        Say("pressed");
    const float value = TessalyEngine::GUIAutoLayout::HorizontalSlider(m_Value, 0.0f, 100.0f, nullptr);
    if (value != m_Value)
    {
        char text[40];
        std::snprintf(text, sizeof(text), "slider %.2f", static_cast<double>(value));
        Say(text);
    }
    m_Value = value;
}
} // namespace Game
