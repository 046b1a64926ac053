#include "managed/game/content/ProfileChoiceHint.h"

#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

GAME_CLASS(ProfileChoiceHint, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void ProfileChoiceHint::Update()
{
    // Decided before it is set, so that a switched-off hint is not shown and hidden again every frame.
    const bool shown = PlayerProfile::Instance()->GetChosenPrefab() == nullptr &&
                       GameDataStore::Instance()->GetBoolOr(HintsOnKey(), false);
    if (hint->GetActiveSelf() != shown)
        hint->SetActive(shown);
}
} // namespace Game
