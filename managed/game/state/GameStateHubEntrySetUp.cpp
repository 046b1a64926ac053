#include "managed/engine/Time.h"
#include "managed/game/content/ContentDatabase.h"
#include "managed/game/content/ContentEntry.h"
#include "managed/game/content/SubEntryKind.h"
#include "managed/game/services/GameAudio.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/StageProgress.h"
#include "managed/game/services/StatBlock.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"

namespace Game
{
void GameStateHub::SetUpEntry()
{
    stageIndex = -1;
    startRealtime = TessalyEngine::Time::GetRealtimeSinceStartup();
    fastForwardUsed = false;
    inputLocked = true;
    firstStage = StageProgress::GetCurrentIndex() <= 0;
    carriedValue = PlayerProfile::Instance()->GetBonusStats()->pointsQ;
    // A battle the quit left keeps the names its first launch stored, from before its opening's answers.
    if (!HasRoundStateRecord())
        StoreStageNames();
    // Held as a reference, so that a battle scene reached with no entry current fails as a managed error, not a
    // crash of the whole game.
    pravix::Ref<ContentEntry> entry = ContentDatabase::currentEntry;
    if (!pravix::String::IsNullOrEmpty(entry->musicName))
        GameAudio::Instance()->PlayMusicTrack(pravix::String::Concat(entry->musicName, MusicSuffix()));
    GridBoard* board = GridBoard::Instance();
    board->LoadBoard(entry->boardName, false);
    board->allCellsFree = ContentDatabase::currentSubEntryKind == static_cast<int32_t>(SubEntryKind::OpenField);
}
} // namespace Game
