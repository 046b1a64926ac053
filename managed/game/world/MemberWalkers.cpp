#include "managed/game/world/MemberWalkers.h"

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Random.h"
#include "managed/engine/Transform.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/content/FlowController.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/services/PlayerProfile.h"
#include "managed/game/services/TeamMember.h"
#include "managed/game/state/SpriteView.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

GAME_CLASS(MemberWalkers, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Random;
using TessalyEngine::Vector3;

namespace
{
constexpr int32_t kMoveEaseCode = 21;
// Draws before the pick settles for the first free member: the draw itself has no bound.
constexpr int32_t kPickDraws = 64;

Vector3 AnyOf(MemberWalkers::PointList* points)
{
    return (*points)[Random::Range(0, points->Count())];
}
} // namespace

void MemberWalkers::Start()
{
    roster = pravix::NewObject<MemberList>();
    if (PlayerProfile* profile = PlayerProfile::Instance(); profile->roster)
        for (int32_t i = 0; i < profile->roster->Count(); i++)
            roster->Add((*profile->roster)[i]);
    extras = pravix::NewObject<MemberList>();
    inUse = pravix::NewObject<MemberList>();
    auto* guest = pravix::NewObject<GameObject>(ExtraMemberName());
    auto* member = guest->AddComponent<TeamMember>();
    member->id = kExtraMemberId;
    member->SetColor(1, 1, 1, 1);
    member->SetActor(ExtraActorName());
    extras->Add(member);
    StartCoroutine(MakeSpawnRoutine(this).Get());
}

pravix::Routine MemberWalkers::MakeSpawnRoutine(TessalyEngine::PravixBehaviour* owner)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(static_cast<float>(Random::Range(5, 10)));
    const Vector3 a = AnyOf(endPoints);
    const Vector3 b = AnyOf(middlePoints);
    const Vector3 c = AnyOf(endPoints);
    if (Random::Range(0.0f, 1.0f) > 0.5f || FlowController::singleMemberMode)
        co_yield owner->StartCoroutine(MakeWalkRoutine(owner, false, false, a, b, c).Get());
    else
    {
        const Vector3 d = Vector3::Normalise(Vector3::Sub(c, b));
        const Vector3 half = Vector3::MulScalar(d, kPairSpacing * 0.5f);
        const Vector3 whole = Vector3::MulScalar(d, kPairSpacing);
        owner->StartCoroutine(MakeWalkRoutine(owner, true, true, a, Vector3::Sub(b, half), c).Get());
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(0.2f);
        co_yield owner->StartCoroutine(
            MakeWalkRoutine(owner, true, false, Vector3::Add(a, whole), Vector3::Add(b, half), Vector3::Add(c, whole))
                .Get());
    }
    owner->StartCoroutine(MakeSpawnRoutine(owner).Get());
}

int32_t MemberWalkers::PickMember()
{
    const int32_t count = roster->Count();
    int32_t firstFree = -1;
    for (int32_t i = 0; i < count && firstFree < 0; i++)
        if (!inUse->Contains((*roster)[i]))
            firstFree = i;
    if (firstFree < 0)
        return -1;
    for (int32_t draw = 0; draw < kPickDraws; draw++)
    {
        int32_t e = Random::Range(0, count);
        // A roster of one has nobody else to take instead.
        if (e == lastPick && count > 1)
            e = TessalyEngine::Mathf::RoundToInteger(
                TessalyEngine::Mathf::Wrap(static_cast<float>(e + 1), static_cast<float>(count - 1)));
        lastPick = e;
        if (!inUse->Contains((*roster)[e]))
            return e;
    }
    lastPick = firstFree;
    return firstFree;
}

pravix::Routine MemberWalkers::MoveTo(SpriteView* view, Vector3 from, Vector3 to)
{
    const float seconds = Vector3::DistanceBetween(from, to) / walkSpeed;
    TweenEngine::StartMove(
        view->GetGameObject(),
        TweenEngine::MakeArgs({TweenText::Position(), pravix::BoxValue(to), TweenText::Duration(),
                               pravix::BoxValue(seconds), TweenText::EaseCode(), pravix::BoxValue(kMoveEaseCode),
                               TweenText::IsLocal(), pravix::BoxValue(true)}));
    view->SetMirrored(from.x > to.x);
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(seconds);
}

pravix::Routine MemberWalkers::MakeWalkRoutine(TessalyEngine::PravixBehaviour* owner, bool paired, bool mirrored,
                                               Vector3 start, Vector3 middle, Vector3 end)
{
    // Nobody is free to walk: this walk is skipped.
    const int32_t e = PickMember();
    if (e < 0)
        co_return;
    const pravix::Ref<TeamMember> walker = (*roster)[e];
    inUse->Add(walker);

    const pravix::Ref<GameObject> object = pravix::NewObject<GameObject>();
    object->GetTransform()->SetParent(owner->GetTransform());
    object->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    const pravix::Ref<SpriteView> view = object->AddComponent<SpriteView>();
    view->altLook = false;
    view->plainIdle = false;

    int32_t shown = FlowController::singleMemberMode ? 1 : e;
    if (shown >= roster->Count())
        shown = e;
    TeamMember* member = paired || Random::Range(0.0f, 1.0f) > 0.2f
                             ? (*roster)[shown].Get()
                             : (*extras)[Random::Range(0, extras->Count())].Get();
    view->Bind(member);
    view->SetDepths(kViewDepth);
    object->GetTransform()->SetLocalPosition(start);

    const bool rests = Random::Range(0.0f, 1.0f) > 0.5f;
    owner->StartCoroutine(view->MakeEffectRoutine(WalkAnimation(), true, 10, true).Get());
    if (rests)
    {
        co_yield owner->StartCoroutine(MoveTo(view, start, middle).Get());
        owner->StartCoroutine(view->MakeEffectRoutine(RestAnimation(), true, 10, true).Get());
        view->SetMirrored(mirrored);
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(paired ? kPairedRestSeconds
                                                                         : static_cast<float>(Random::Range(10, 20)));
        owner->StartCoroutine(view->MakeEffectRoutine(WalkAnimation(), true, 10, true).Get());
        co_yield owner->StartCoroutine(MoveTo(view, middle, end).Get());
    }
    else
        co_yield owner->StartCoroutine(MoveTo(view, start, end).Get());
    if (const int32_t at = inUse->IndexOf(walker); at >= 0)
        inUse->RemoveAt(at);
    TessalyEngine::Object::Destroy(object);
}
} // namespace Game
