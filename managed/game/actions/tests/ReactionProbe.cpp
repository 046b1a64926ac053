#include "managed/game/actions/tests/ReactionProbe.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/Time.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/EventBus.h"

GAME_CLASS(ReactionProbe, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
// Lowers the count on every way out of the reaction, a stop included.
struct Release
{
    pravix::Ref<GridUnit> unit;
    ~Release()
    {
        unit->pendingReactions -= 1;
        ReactionProbe::Releases().push_back(TessalyEngine::Time::GetFrameCount());
    }
};
} // namespace

std::vector<ReactionProbe::Note>& ReactionProbe::Notes()
{
    static std::vector<Note> notes;
    return notes;
}

std::vector<int32_t>& ReactionProbe::Releases()
{
    static std::vector<int32_t> releases;
    return releases;
}

void ReactionProbe::Listen()
{
    for (pravix::String* key : {GameEvent::ResolveSourceKey(), GameEvent::ResolveTargetKey(), GameEvent::HealedKey(),
                                GameEvent::ResolvePairKey(), GameEvent::ResolveExcessKey()})
        EventBus::AddListener(key, GetGameObject());
}

void ReactionProbe::ListenToActions()
{
    EventBus::AddListener(GameEvent::ActionBeginKey(), GetGameObject());
    EventBus::AddListener(GameEvent::ActionValuesKey(), GetGameObject());
}

void ReactionProbe::OnActionBegin(GameEvtActionBegin* record)
{
    Record("begin", record->Unit, 0);
}

void ReactionProbe::OnActionValues(GameEvtActionValues* record)
{
    Record("values", record->Unit, 0);
}

void ReactionProbe::OnResolveSource(GameEvtResolveSource* record)
{
    Record("dealt", record->Unit, record->Amount);
}

void ReactionProbe::OnResolveTarget(GameEvtResolveTarget* record)
{
    Record("taken", record->Unit, record->Amount);
}

void ReactionProbe::OnHealed(GameEvtHealed* record)
{
    Record("healed", record->Unit, record->Amount);
}

void ReactionProbe::OnResolvePair(GameEvtResolvePair* record)
{
    Record("defeat", record->Unit, 0);
}

void ReactionProbe::OnResolveExcess(GameEvtResolveExcess* record)
{
    Record("excess", record->Unit, record->Amount);
}

void ReactionProbe::Record(const char* event, GridUnit* unit, int32_t amount)
{
    if (unit != GetComponent<GridUnit>())
        return;
    Notes().push_back({event, unit->GetName()->ToUTF8(), amount, TessalyEngine::Time::GetFrameCount()});
    for (int32_t i = 0; i < reactions; i++)
        StartCoroutine(React().Get());
}

pravix::Routine ReactionProbe::React()
{
    pravix::Ref<GridUnit> unit = GetComponent<GridUnit>();
    unit->pendingReactions += 1;
    if (ending == Ending::kNeverLowers)
        co_return;
    Release release{unit};
    for (int32_t i = 0; i < reactionFrames; i++)
        co_yield nullptr;
    if (ending == Ending::kThrows)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("reaction failed")));
}
} // namespace Game
