#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "managed/engine/Component.h"
#include "managed/engine/Debug.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Object.h"
#include "managed/engine/Transform.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/effects/SpeechWindowView.h"
#include "managed/game/state/CameraController.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GameStateHub.h"
#include "managed/game/state/GridBoard.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace reactiondirectorplacementdetail
{
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

constexpr Vector3 kNarratorPlace{0.0f, 0.02f, 0.0f};
// How far below its window's origin a placed speaker's bubble has its bottom (the layouts' bubble place).
constexpr float kBubbleDrop = 8.0f;

Transform* TransformOf(TessalyEngine::Component* part)
{
    return Object::IsAlive(part) ? part->GetTransform() : nullptr;
}

Transform* TransformOf(TessalyEngine::GameObject* part)
{
    return Object::IsAlive(part) ? part->GetTransform() : nullptr;
}

template <class Matches> GridUnit* FirstHubUnit(Matches matches)
{
    pravix::List<pravix::Ref<GridUnit>>* units = GameStateHub::Instance()->units;
    for (int32_t i = 0; units != nullptr && i < units->Count(); i++)
        if (GridUnit* unit = (*units)[i]; Object::IsAlive(unit) && matches(unit))
            return unit;
    return nullptr;
}

// The first hub unit whose member id has the roster kind's name; none for a kind no member is named after.
GridUnit* RosterUnit(int32_t kind)
{
    int32_t memberId = 0;
    try
    {
        memberId = CameraController::MemberIdFromCharacter(kind);
    }
    catch (pravix::Exception*)
    {
        return nullptr;
    }
    return FirstHubUnit([memberId](GridUnit* unit) { return unit->memberId == memberId; });
}

GridUnit* ListedUnit(int32_t value)
{
    GameContentLists* lists = GameContentLists::Instance();
    if (value != 0)
        return lists->PickSpawnedByKind(value);
    return lists->markedUnits->Count() > 0 ? lists->GetLastSpawned() : nullptr;
}

GridUnit* NamedUnit(int32_t index)
{
    pravix::List<pravix::Ref<pravix::String>>* names = GameContentLists::Instance()->secondNames;
    if (index < 0 || index >= names->Count())
        return nullptr;
    pravix::String* name = (*names)[index];
    return FirstHubUnit([name](GridUnit* unit) { return *unit->GetGameObject()->GetName() == *name; });
}

TessalyEngine::GameObject* BoardMarker(bool first)
{
    GridBoard* board = GridBoard::Instance();
    if (!Object::IsAlive(board))
        return nullptr;
    return first ? board->firstMarker.Get() : board->secondMarker.Get();
}
} // namespace reactiondirectorplacementdetail
using namespace reactiondirectorplacementdetail;

Transform* ReactionDirector::FindSpeaker(int32_t kind, ScriptLine* line, Transform* speaker, float& rise)
{
    switch (static_cast<SpeakerKind>(kind))
    {
    case SpeakerKind::AnySideOneUnit:
        rise = 0.1f;
        return TransformOf(GameStateHub::Instance()->PickRandomSideOneUnit());
    case SpeakerKind::ListedUnit:
        rise = 0.13f;
        return TransformOf(ListedUnit(line->contentValue));
    case SpeakerKind::FirstMarker:
        rise = 0.08f;
        return TransformOf(BoardMarker(true));
    case SpeakerKind::SecondMarker:
        rise = 0.12f;
        return TransformOf(BoardMarker(false));
    case SpeakerKind::NamedUnit:
        rise = 0.1f;
        return TransformOf(NamedUnit(line->speakerIndex));
    case SpeakerKind::GivenPlace:
        rise = 0.11f;
        return speaker;
    default:
        rise = 0.1f;
        return TransformOf(RosterUnit(kind));
    }
}

bool ReactionDirector::PlaceWindow(TessalyEngine::GameObject* window, int32_t kind, ScriptLine* line,
                                   Transform* speaker)
{
    Transform* placed = window->GetTransform();
    if (kind == static_cast<int32_t>(SpeakerKind::Unplaced) || kind == static_cast<int32_t>(SpeakerKind::UnplacedOther))
        return true;
    if (kind == static_cast<int32_t>(SpeakerKind::Narrator))
    {
        placed->SetPosition(kNarratorPlace);
        return true;
    }
    float rise = 0;
    Transform* at = FindSpeaker(kind, line, speaker, rise);
    if (at == nullptr)
    {
        const std::string text = MissingSpeakerText()->ToUTF8() + std::to_string(kind);
        TessalyEngine::Debug::WriteError(pravix::Str(text.c_str()), this);
        return false;
    }
    // A roster member's window rises with the window's own scale; the others by a fixed height.
    if (kind <= static_cast<int32_t>(SpeakerKind::Stranger))
        rise *= placed->GetLocalScale().y;
    const Vector3 from = at->GetPosition();
    float y = from.y + rise;
    // The bubble hangs kBubbleDrop window units below the window's origin. Where the scene says how far up a
    // unit's drawing reaches, a unit's window rises until the bubble clears it, so that the bubble stands over
    // the speaker's head instead of over its face.
    const SpeechWindowView* view = window->GetComponent<SpeechWindowView>();
    if (view != nullptr && view->speakerClearance > 0 && at->GetComponent<GridUnit>() != nullptr)
        y = TessalyEngine::Mathf::MaxOf(from.y + view->speakerClearance + kBubbleDrop * placed->GetLocalScale().y, y);
    placed->SetPosition(Vector3(from.x, y, from.z));
    return true;
}
} // namespace Game
