#include "managed/game/uitoolkit/interaction/KitePropertyBinding.h"

#include "Platform/Pravix/Heap.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(KitePropertyBinding, TessalyEngine::PravixBehaviour)
{
    using Game::KitePropertyBinding;
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Kite/Internal/Property Binding");
}

namespace Game
{
namespace
{
bool SameValue(pravix::Object* a, pravix::Object* b)
{
    return a == b || (a != nullptr && a->Equals(b));
}
} // namespace

KitePropertyBinding::KitePropertyBinding()
    : sourceRef(pravix::NewObject<KitePropertyReference>()), targetRef(pravix::NewObject<KitePropertyReference>())
{
}

void KitePropertyBinding::Start()
{
    UpdateTarget();
    if (updateCondition == kOnStart)
        SetEnabled(false);
}

void KitePropertyBinding::Update()
{
    if (updateCondition == kOnUpdate)
        UpdateTarget();
}

void KitePropertyBinding::LateUpdate()
{
    if (updateCondition == kOnLateUpdate)
        UpdateTarget();
}

void KitePropertyBinding::FixedUpdate()
{
    if (updateCondition == kOnFixedUpdate)
        UpdateTarget();
}

void KitePropertyBinding::UpdateTarget()
{
    if (sourceRef.Get() == nullptr || targetRef.Get() == nullptr || !sourceRef->IsValid() || !targetRef->IsValid())
        return;
    if (direction == kSourceToTarget)
        targetRef->Set(sourceRef->Get());
    else if (direction == kTargetToSource)
        sourceRef->Set(targetRef->Get());
    else if (sourceRef->GetPropertyType() == targetRef->GetPropertyType())
    {
        pravix::Object* current = sourceRef->Get();
        if (lastValue.Get() != nullptr && SameValue(lastValue, current))
        {
            // The source stands still: a change on the target side flows back.
            pravix::Object* other = targetRef->Get();
            if (!SameValue(lastValue, other))
            {
                lastValue = other;
                sourceRef->Set(other);
            }
            return;
        }
        lastValue = current;
        targetRef->Set(current);
    }
}

void KitePropertyBinding::ClearCaches()
{
    sourceRef->ClearCaches();
    targetRef->ClearCaches();
}
} // namespace Game
