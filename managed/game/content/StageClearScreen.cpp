#include "managed/game/content/StageClearScreen.h"

#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(StageClearScreen, TessalyEngine::PravixBehaviour)
{
    c.Field("commentBubbles", &Game::StageClearScreen::commentBubbles);
}

namespace Game
{
StageClearScreen::StageClearScreen() : commentBubbles(pravix::NewObject<pravix::List<pravix::Ref<UILabel>>>()) {}
} // namespace Game
