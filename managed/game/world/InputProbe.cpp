#include "managed/game/world/InputProbe.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/Font.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Resources.h"
#include "managed/game/core/GameClass.h"
#include "managed/ui/text/Text.h"

GAME_CLASS(InputProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void InputProbe::Awake()
{
    if (label.Get() != nullptr)
        label->SetFont(TessalyEngine::Resources::GetBuiltinResource<TessalyEngine::Font>(pravix::Str("Arial.ttf")));
}

void InputProbe::OnSubmitted(pravix::String* text)
{
    const std::string line =
        GetGameObject()->GetName()->ToUTF8() + ": submitted " + (text != nullptr ? text->ToUTF8() : std::string());
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}
} // namespace Game
