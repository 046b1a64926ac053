#pragma once

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Vector3.h"

namespace Game
{
class TeamMember;

// Members of the player's roster who now and then walk through the scene, alone or as a pair: in from an
// end point, a rest at a middle point on some walks, out at an end point. A member walks in one walk at a
// time; a spawn waits for its walk before the next spawn. Main thread only.
class MemberWalkers : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(MemberWalkers, TessalyEngine::PravixBehaviour)
public:
    using PointList = pravix::List<TessalyEngine::Vector3>;
    using MemberList = pravix::List<pravix::Ref<TeamMember>>;

    MemberWalkers() = default;

    PRAVIX_MESSAGE(void, Start);

    pravix::Routine MakeSpawnRoutine(TessalyEngine::PravixBehaviour* owner);
    pravix::Routine MakeWalkRoutine(TessalyEngine::PravixBehaviour* owner, bool paired, bool mirrored,
                                    TessalyEngine::Vector3 start, TessalyEngine::Vector3 middle,
                                    TessalyEngine::Vector3 end);

    static constexpr pravix::TextConstant<"Walking Guest"> ExtraMemberName{};
    static constexpr pravix::TextConstant<"Villager"> ExtraActorName{};
    static constexpr pravix::TextConstant<"walk"> WalkAnimation{};
    static constexpr pravix::TextConstant<"idle"> RestAnimation{};

    static constexpr int32_t kExtraMemberId = 1000;
    static constexpr float kPairSpacing = 18.0f;
    static constexpr float kPairedRestSeconds = 20.0f;
    static constexpr int32_t kViewDepth = -27;

    PRAVIX_FIELD(endPoints, pravix::kFieldPublic, pravix::Ref<PointList>);
    PRAVIX_FIELD(middlePoints, pravix::kFieldPublic, pravix::Ref<PointList>);
    PRAVIX_FIELD(walkSpeed, pravix::kFieldPublic, float) = 1.0f;
    PRAVIX_FIELD(inUse, pravix::kFieldPublic, pravix::Ref<MemberList>);
    PRAVIX_FIELD(lastPick, pravix::kFieldPublic, int32_t) = -1;
    PRAVIX_FIELD(roster, pravix::kFieldPublic, pravix::Ref<MemberList>);
    PRAVIX_FIELD(extras, pravix::kFieldPublic, pravix::Ref<MemberList>);

    // The roster index of the next walker, -1 when every member is walking.
    int32_t PickMember();

private:
    pravix::Routine MoveTo(class SpriteView* view, TessalyEngine::Vector3 from, TessalyEngine::Vector3 to);
};
} // namespace Game
