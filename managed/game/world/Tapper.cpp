#include "managed/game/world/Tapper.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(Tapper, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void Tapper::Say(const char* message)
{
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": " + message;
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}

void Tapper::OnMousePress()
{
    Say("OnMousePress");
}

void Tapper::OnMouseClick()
{
    Say("OnMouseClick");
}

void Tapper::OnMouseRelease()
{
    Say("OnMouseRelease");
}
} // namespace Game
