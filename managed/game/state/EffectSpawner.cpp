#include "managed/game/state/EffectSpawner.h"
#include "managed/game/core/TextJoin.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/Number.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Quaternion.h"
#include "managed/engine/Resources.h"
#include "managed/engine/Time.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GridUnit.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/uitoolkit/widgets/KiteSpriteAnimation.h"
#include "managed/game/uitoolkit/widgets/UILabel.h"

GAME_CLASS(EffectSpawner, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Object;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
template <class T> T* Required(T* found)
{
    if (found == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return found;
}

pravix::String* FrameNumber(int32_t index)
{
    pravix::String* digits = pravix::Int32::ToString(index);
    while (digits->Length() < EffectSpawner::kFrameDigits)
        digits = pravix::String::Concat(pravix::Str("0"), digits);
    return digits;
}
} // namespace

EffectSpawner::EffectSpawner()
    : labelPrefabs(pravix::NewObject<pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<GameObject>>>())
{
}

EffectSpawner* EffectSpawner::Instance()
{
    if (!Object::IsAlive(instance))
        instance = pravix::NewObject<GameObject>(ObjectName())->AddComponent<EffectSpawner>();
    return instance;
}

void EffectSpawner::Awake()
{
    instance = this;
    // One bad prefab in the folder is skipped, so that the others and the pool still serve the battle.
    TessalyEngine::Resources::ObjectArray* loaded = TessalyEngine::Resources::LoadAll(LabelFolder());
    for (int32_t i = 0; i < loaded->Length(); i++)
    {
        Object* object = (*loaded)[i];
        GameObject* prefab = pravix::As<GameObject>(object);
        if (prefab == nullptr || labelPrefabs->ContainsKey(prefab->GetName()))
        {
            TessalyEngine::Debug::WriteError(pravix::String::Concat(SkippedLabelText(), object->GetName()), this);
            continue;
        }
        labelPrefabs->Add(prefab->GetName(), prefab);
    }
    BuildMarkerPool();
}

void EffectSpawner::BuildMarkerPool()
{
    markerPool = pravix::NewObject<pravix::List<pravix::Ref<Transform>>>();
    Transform* poolParent = Required(GameObject::Find(MarkerParentName()))->GetTransform();
    for (int32_t i = 0; i < kPoolSize; i++)
    {
        Object* prefab = TessalyEngine::Resources::Load(SpriteEffectPath());
        GameObject* copy = pravix::Cast<GameObject>(Object::Instantiate(prefab));
        copy->GetTransform()->SetParent(poolParent, true);
        markerPool->Add(copy->GetTransform());
        copy->SetActive(false);
    }
}

GameObject* EffectSpawner::TakeFromPool()
{
    if (markerPool->Count() == 0)
    {
        TessalyEngine::Debug::WriteError(EmptyPoolText(), this);
        return nullptr;
    }
    Transform* marker = (*markerPool)[0];
    markerPool->RemoveAt(0);
    return marker->GetGameObject();
}

GameObject* EffectSpawner::SpawnSpriteEffect(pravix::String* name, int32_t depth, Transform* parent, bool loop,
                                             int32_t framesPerSecond, KitePivot pivot, NameList* frames, float x,
                                             float y, float z, float lifetime, bool animated)
{
    const Vector3 position(x, y, z);
    GameObject* effect;
    if (*name == *MarkerName() || *name == *PathMarkerName())
    {
        effect = TakeFromPool();
        if (effect == nullptr)
            return nullptr;
    }
    else
    {
        Object* prefab = TessalyEngine::Resources::Load(SpriteEffectPath());
        effect = pravix::Cast<GameObject>(
            Object::Instantiate(prefab, position, TessalyEngine::Quaternion::IdentityRotation()));
    }
    KiteSprite* sprite = Required(effect->GetComponent<KiteSprite>());
    KiteSpriteAnimation* animation = effect->GetComponent<KiteSpriteAnimation>();
    sprite->SetPivot(pivot);
    if (Object::IsAlive(parent))
        effect->GetTransform()->SetParent(parent, true);
    else
        TessalyEngine::Debug::WriteInfo(MissingParentText());
    effect->GetTransform()->SetPosition(position);

    if (animated)
    {
        Required(animation);
        sprite->SetSpriteName(JoinTexts({SpritePrefix(), name, FirstFrameSuffix()}));
        if (frames != nullptr)
        {
            animation->spriteNames = frames;
            animation->keepSpriteList = true;
        }
        else
            animation->SetNamePrefix(JoinTexts({SpritePrefix(), name, FrameSeparator()}));
        animation->SetLoop(loop);
        animation->SetFramesPerSecond(framesPerSecond);
        animation->Restart(false);
    }
    else
    {
        sprite->SetSpriteName(pravix::String::Concat(SpritePrefix(), name));
        if (animation != nullptr)
            Object::Destroy(animation);
    }
    sprite->SetDepth(depth);
    sprite->MakePixelPerfect();

    // A still effect's animation is only queued for removal, so it still counts here.
    const bool nonLooping = Object::IsAlive(animation) && !animation->GetLoop();
    if (nonLooping && lifetime == 0 && animated)
        StartCoroutine(MakeDestroyRoutine(effect, animation, 0));
    else if (nonLooping && lifetime != 0 && lifetime != -1)
        StartCoroutine(MakeDestroyRoutine(effect, nullptr, lifetime));
    return effect;
}

GameObject* EffectSpawner::SpawnAtTarget(pravix::String* name, EffectAnchor anchor, GridUnit* target, bool loop,
                                         int32_t framesPerSecond, KitePivot pivot, NameList* frames, float lifetime)
{
    const Vector3 at = target->GetTransform()->GetPosition();
    const int32_t unitDepth = ActionResolver::GetUnitDepth(target);
    int32_t depth = unitDepth + 1;
    float x = at.x;
    float y = at.y;
    switch (anchor)
    {
    case EffectAnchor::kJustAbove:
        y += 0.03f;
        break;
    case EffectAnchor::kUnderUnits:
        depth = 2;
        y += 0.01f;
        break;
    case EffectAnchor::kCentre:
        break;
    case EffectAnchor::kHigh:
        y += 0.1f;
        break;
    case EffectAnchor::kHighLeft:
        x -= 0.01f;
        y += 0.07f;
        break;
    default:
        pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>());
    }
    return SpawnSpriteEffect(name, depth, target->GetTransform()->GetParent(), loop, framesPerSecond, pivot, frames, x,
                             y, 0, lifetime, true);
}

GameObject* EffectSpawner::SpawnFrameSequence(pravix::String* name, int32_t count, int32_t depth, Transform* parent,
                                              bool loop, int32_t framesPerSecond, KitePivot pivot, float x, float y,
                                              float z, float lifetime)
{
    NameList* frames = pravix::NewObject<NameList>();
    for (int32_t i = 0; i < count; i++)
        frames->Add(JoinTexts({SpritePrefix(), name, FrameSeparator(), FrameNumber(i)}));
    return SpawnSpriteEffect(name, depth, parent, loop, framesPerSecond, pivot, frames, x, y, z, lifetime, true);
}

GameObject* EffectSpawner::SpawnLabelEffect(pravix::String* prefabName, pravix::String* text, int32_t depth,
                                            Transform* parent, float x, float y, float z, float lifetime)
{
    GameObject* prefab = labelPrefabs->Get(prefabName);
    GameObject* copy = pravix::Cast<GameObject>(
        Object::Instantiate(prefab, Vector3(x, y, z), TessalyEngine::Quaternion::IdentityRotation()));
    UILabel* label = Required(copy->GetComponent<UILabel>());
    if (Object::IsAlive(parent))
        copy->GetTransform()->SetParent(parent, true);
    label->SetDepth(depth);
    label->SetText(text);
    label->SetFontSize(kLabelFontSize);
    label->MakePixelPerfect();
    if (lifetime > 0)
        Object::Destroy(copy, lifetime);
    return copy;
}

TessalyEngine::Coroutine* EffectSpawner::ReturnToPool(GameObject* marker, float delay)
{
    return StartCoroutine(MakeReturnRoutine(marker, delay));
}

pravix::Routine EffectSpawner::MakeDestroyRoutine(GameObject* effect, KiteSpriteAnimation* animation, float delay)
{
    if (animation == nullptr)
    {
        Object::Destroy(effect, delay);
        co_return;
    }
    // An animation without frames never stops: the wait has a bound, past which the effect goes anyway.
    const float giveUpAt = TessalyEngine::Time::GetTime() + kLongestAnimationSeconds;
    while (Object::IsAlive(animation) && animation->Running())
    {
        if (TessalyEngine::Time::GetTime() >= giveUpAt)
        {
            TessalyEngine::Debug::WriteWarning(pravix::String::Concat(UnfinishedAnimationText(), effect->GetName()),
                                               effect);
            break;
        }
        co_yield nullptr;
    }
    Object::Destroy(effect);
}

pravix::Routine EffectSpawner::MakeReturnRoutine(GameObject* marker, float delay)
{
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delay);
    Transform* transform = marker->GetTransform();
    if (!markerPool->Contains(transform))
        markerPool->Add(transform);
    Required(marker->GetComponent<KiteSprite>())->MakePixelPerfect();
    marker->SetActive(false);
}
} // namespace Game
