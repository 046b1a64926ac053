#include "managed/game/battle/StageNameLogger.h"

#include "managed/engine/Debug.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(StageNameLogger, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void StageNameLogger::Start()
{
    pravix::String* name = ContentDatabase::currentEntry->GetName();
    TessalyEngine::Debug::WriteInfo(pravix::String::Concat(pravix::String::Concat(OpeningText(), name), ClosingText()));
}
} // namespace Game
