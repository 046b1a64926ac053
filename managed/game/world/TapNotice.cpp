#include "managed/game/world/TapNotice.h"

#include <string>

#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(TapNotice, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void TapNotice::Report()
{
    pravix::String* text = TessalyEngine::Object::IsAlive(label.Get()) ? label->GetText() : nullptr;
    const std::string line = GetGameObject()->GetName()->ToUTF8() + ": the label reads " +
                             (text != nullptr ? text->ToUTF8() : std::string("nothing"));
    TessalyEngine::Debug::WriteInfo(pravix::String::FromUTF8(line.c_str()));
}
} // namespace Game
