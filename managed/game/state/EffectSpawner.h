#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/Coroutine.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/engine/Transform.h"
#include "managed/game/uitoolkit/widgets/KitePivot.h"

namespace Game
{
class GridUnit;
class KiteSpriteAnimation;

// Where SpawnAtTarget puts an effect about its unit.
enum class EffectAnchor : int32_t
{
    kJustAbove = 0,
    // Drawn at depth 2, below the units.
    kUnderUnits = 1,
    kCentre = 2,
    kHigh = 3,
    kHighLeft = 4,
};

// The battle's one spawner of short-lived visuals: animated and still sprite effects copied from one
// prefab, label effects copied from the named prefabs of a folder, and the cells' markers, handed out from
// a pool of kPoolSize copies made up front. Found or made by Instance, one per scene. Main thread only.
class EffectSpawner : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(EffectSpawner, TessalyEngine::PravixBehaviour)
public:
    using NameList = pravix::List<pravix::Ref<pravix::String>>;

    static constexpr int32_t kPoolSize = 256;
    static constexpr int32_t kLabelFontSize = 80;
    // Frame indices are written with at least this many digits.
    static constexpr int32_t kFrameDigits = 2;
    // How long an effect waits for its animation to stop before it is destroyed regardless.
    static constexpr float kLongestAnimationSeconds = 30.0f;

    EffectSpawner();

    static constexpr pravix::TextConstant<"EffectSpawner"> ObjectName{};
    static constexpr pravix::TextConstant<"Effects/Labels"> LabelFolder{};
    static constexpr pravix::TextConstant<"Effects/SpriteEffect"> SpriteEffectPath{};
    static constexpr pravix::TextConstant<"Board Markers"> MarkerParentName{};
    static constexpr pravix::TextConstant<"fx_"> SpritePrefix{};
    static constexpr pravix::TextConstant<"_00"> FirstFrameSuffix{};
    static constexpr pravix::TextConstant<"_"> FrameSeparator{};
    static constexpr pravix::TextConstant<"marker"> MarkerName{};
    static constexpr pravix::TextConstant<"path_marker"> PathMarkerName{};
    static constexpr pravix::TextConstant<"Effect spawned without a parent"> MissingParentText{};
    static constexpr pravix::TextConstant<"The effect marker pool is empty"> EmptyPoolText{};
    static constexpr pravix::TextConstant<"Effect destroyed before its animation stopped: "> UnfinishedAnimationText{};
    static constexpr pravix::TextConstant<"Label effect prefab skipped: "> SkippedLabelText{};

    static EffectSpawner* Instance();

    // The effect, or none when a marker was asked for (by either marker name) and the pool is empty. A
    // lifetime of -1 keeps the effect; otherwise a non-looping animation is destroyed when it stops
    // (lifetime 0) or after the lifetime. A still effect of lifetime 0 stays.
    TessalyEngine::GameObject* SpawnSpriteEffect(pravix::String* name, int32_t depth, TessalyEngine::Transform* parent,
                                                 bool loop, int32_t framesPerSecond, KitePivot pivot, NameList* frames,
                                                 float x, float y, float z, float lifetime, bool animated);
    // An animated effect beside the unit (under its parent) at z 0; System.ArgumentOutOfRangeException for
    // an anchor outside the five, before anything is spawned.
    TessalyEngine::GameObject* SpawnAtTarget(pravix::String* name, EffectAnchor anchor, GridUnit* target, bool loop,
                                             int32_t framesPerSecond, KitePivot pivot, NameList* frames,
                                             float lifetime);
    // An animated effect of the frames numbered 0 to count - 1.
    TessalyEngine::GameObject* SpawnFrameSequence(pravix::String* name, int32_t count, int32_t depth,
                                                  TessalyEngine::Transform* parent, bool loop, int32_t framesPerSecond,
                                                  KitePivot pivot, float x, float y, float z, float lifetime);
    // A copy of the named label prefab showing the text; destroyed after a lifetime above 0.
    TessalyEngine::GameObject* SpawnLabelEffect(pravix::String* prefabName, pravix::String* text, int32_t depth,
                                                TessalyEngine::Transform* parent, float x, float y, float z,
                                                float lifetime);
    // After the delay the marker goes back to the end of the pool, inactive, where it keeps its parent and
    // position; a marker already in the pool is not listed twice.
    TessalyEngine::Coroutine* ReturnToPool(TessalyEngine::GameObject* marker, float delay);

    // Caches the label prefabs and builds the pool.
    PRAVIX_MESSAGE(void, Awake);

    // Destroys the object once its animation has stopped, or with none after the delay.
    static pravix::Routine MakeDestroyRoutine(TessalyEngine::GameObject* effect, KiteSpriteAnimation* animation,
                                              float delay);
    pravix::Routine MakeReturnRoutine(TessalyEngine::GameObject* marker, float delay);

    PRAVIX_FIELD(labelPrefabs, pravix::kFieldPublic,
                 pravix::Ref<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<TessalyEngine::GameObject>>>);
    // Handed out from the front, returned to the back.
    PRAVIX_FIELD(markerPool, pravix::kFieldPublic, pravix::Ref<pravix::List<pravix::Ref<TessalyEngine::Transform>>>);

private:
    void BuildMarkerPool();
    // The first pooled marker, inactive; none with an error when the pool is empty.
    TessalyEngine::GameObject* TakeFromPool();

    static inline pravix::Ref<EffectSpawner> instance;
};
} // namespace Game
