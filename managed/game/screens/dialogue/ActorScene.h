#pragma once
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Color.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"

namespace Game
{
class DialogueEffect;

namespace ActorSceneText
{
inline constexpr pravix::TextConstant<"actor_"> IdlePrefix{};
inline constexpr pravix::TextConstant<"_idle_"> IdleSuffix{};
inline constexpr pravix::TextConstant<"actor_walk_"> WalkPrefix{};
inline constexpr pravix::TextConstant<"actor_walk_00"> WalkSprite{};
} // namespace ActorSceneText

// A small scene played inside a dialogue effect: four roster members appear as sprites at their start
// points, walk to their places, act at the player's taps and walk out fading. The scene keeps its effect
// busy while it runs and counts the taps the dialogue box marks on it. What it set on the effect and the
// box it lets go of however it ends, its object destroyed midway included. Main thread only.
class ActorScene : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(ActorScene, TessalyEngine::PravixBehaviour)
public:
    using ObjectList = pravix::List<pravix::Ref<TessalyEngine::GameObject>>;
    using PointList = pravix::List<pravix::Ref<TessalyEngine::Transform>>;

    ActorScene();

    // The dialogue playback sends this to the effect's target.
    PRAVIX_MESSAGE(void, StartScene);
    void PlaceActor(TessalyEngine::GameObject* actor, float x, float y, float z);
    static void StartIdle(TessalyEngine::GameObject* actor);
    void TurnAround(TessalyEngine::GameObject* actor);
    pravix::Routine MakeWalkToRoutine(TessalyEngine::GameObject* actor, bool turnOnArrival, float x, float y, float z,
                                      float duration);
    pravix::Routine MakeWalkOutRoutine(TessalyEngine::GameObject* actor, bool turnFirst, float x, float y, float z,
                                       float duration);
    // The member's display colour with green and blue exchanged, at that alpha; white without a member.
    static TessalyEngine::Color MemberTint(TessalyEngine::GameObject* actor, float alpha);
    static constexpr int32_t kMoveEaseCode = 21;

    pravix::Ref<ObjectList> actors;
    pravix::Ref<ObjectList> spawned;
    pravix::Ref<PointList> startPoints;
    pravix::Ref<PointList> standPoints;
    pravix::Ref<PointList> exitPoints;

protected:
    virtual pravix::Routine MakeMainRoutine() = 0;
    // Each of the four actors is placed on its start point and walks to its stand point in the time, turning
    // on arrival where the test says.
    void StartWalksIn(bool (*turnOnArrival)(TessalyEngine::GameObject*), float duration);
    // Each walks out to its exit point in the time, turning first where the test says.
    void StartWalksOut(bool (*turnFirst)(TessalyEngine::GameObject*), float duration);
    // How long a leaving actor walks before it starts to fade.
    virtual float FadeDelay(float duration) const { return duration / 3.0f; }
    DialogueEffect* ParentEffect();
    // Waits for the next tap marked on the effect and consumes it; a tap marked early passes at once.
    pravix::Routine WaitForTaps(int32_t taps);
    void SetBusy(bool busy);
    void SetHold(bool hold);
    static void StartWalkAnimation(TessalyEngine::GameObject* actor);
    // Loops the frames named the prefix, the actor's name in lower case and the idle suffix, at the rate, the
    // sprite at its image's size.
    static void StartNamedLoop(TessalyEngine::GameObject* actor, pravix::String* prefix, int32_t framesPerSecond);
    static void MoveActor(TessalyEngine::GameObject* actor, TessalyEngine::Vector3 to, float seconds);
    pravix::Routine RunScene();

private:
    void ReleaseFlags();
    // The effect this scene made busy, held so that it is let go of after the scene's object is gone.
    pravix::Ref<DialogueEffect> m_BusyEffect;
    bool m_Holding = false;

    // Clears what the scene set when its routine goes, by any path.
    struct FlagRelease
    {
        ActorScene* scene;
        ~FlagRelease() { scene->ReleaseFlags(); }
    };
};
} // namespace Game
