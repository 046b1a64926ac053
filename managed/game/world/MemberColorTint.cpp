#include "managed/game/world/MemberColorTint.h"

#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

GAME_CLASS(MemberColorTint, TessalyEngine::PravixBehaviour) {}

namespace Game
{
void MemberColorTint::Start()
{
    TeamMember* member = (*PlayerProfile::Instance()->roster)[memberIndex];
    GetComponent<KiteWidget>()->SetColor(member->GetDisplayColor());
}
} // namespace Game
