#include "managed/game/services/LeaderPerk.h"

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageSettings.h"
#include "managed/game/services/LeaderProfile.h"

GAME_CLASS(LeaderPerk, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace leaderperkdetail
{
pravix::String* OwnedKey(int32_t index)
{
    return pravix::String::Concat(LeaderPerk::OwnedKeyPrefix(), pravix::Int32::ToString(index));
}
} // namespace leaderperkdetail
using namespace leaderperkdetail;

LeaderPerk::LeaderPerk() : stats(pravix::NewObject<StatBlock>()) {}

pravix::String* TrimLeadingLineBreaks(pravix::String* text)
{
    int32_t start = 0;
    while (start < text->Length() && (*text)[start] == u'\n')
        start++;
    return start == 0 ? text : text->Substring(start, text->Length() - start);
}

pravix::String* LeaderPerk::GetDisplayName()
{
    return LanguageSettings::Instance()->GetTextOr(GetGameObject()->GetName(), LeaderProfile::TextTable(),
                                                   pravix::Literal<"">());
}

pravix::String* LeaderPerk::GetDescription()
{
    return TrimLeadingLineBreaks(stats->Describe());
}

bool LeaderPerk::IsOwned()
{
    return GameDataStore::Instance()->GetBoolOr(OwnedKey(index), false);
}

void LeaderPerk::SetOwned(bool owned)
{
    GameDataStore::Instance()->SetBool(OwnedKey(index), owned);
}
} // namespace Game
