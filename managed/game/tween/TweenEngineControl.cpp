#include <string_view>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Time.h"
#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenText.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

pravix::String* OrEmpty(pravix::String* text)
{
    return text != nullptr ? text : pravix::String::Empty();
}

// Whether kind followed by variant begins with the prefix, ignoring case.
bool MatchesPrefix(pravix::String* kind, pravix::String* variant, pravix::String* prefix)
{
    pravix::String* combined = pravix::String::Concat(OrEmpty(kind), OrEmpty(variant));
    if (prefix->Length() > combined->Length())
        pravix::Throw(pravix::NewObject<pravix::ArgumentOutOfRangeException>());
    const std::u16string_view head = combined->ToLowerInvariant()->View().substr(0, prefix->Length());
    return head == prefix->ToLowerInvariant()->View();
}

// The action for the tweens whose kind followed by variant begins with the prefix.
template <class Action> auto OfKind(pravix::String* kindPrefix, Action action)
{
    return [kindPrefix, action](TweenEngine* tween)
    {
        if (MatchesPrefix(tween->tweenType, tween->tweenVariant, kindPrefix))
            action(tween);
    };
}

// Runs the action on each tween of the object, then, with children, on the object of each direct child
// in child order, which repeats it below.
template <class Action> void ForTweensOf(GameObject* target, bool includeChildren, Action action)
{
    pravix::Array<pravix::Ref<TweenEngine>>* tweens = target->CollectComponents<TweenEngine>();
    for (int32_t i = 0; i < tweens->Length(); i++)
        action(tweens->Data()[i].Get());
    if (!includeChildren)
        return;
    TessalyEngine::Transform* transform = target->GetTransform();
    for (int32_t child = 0; child < transform->GetChildCount(); child++)
        ForTweensOf(transform->GetChild(child)->GetGameObject(), true, action);
}

// The targets of the registered tables as the registry holds them now, the dead ones left out.
pravix::List<pravix::Ref<GameObject>>* RegisteredTargets()
{
    auto* targets = pravix::NewObject<pravix::List<pravix::Ref<GameObject>>>();
    TweenEngine::Registry* registry = TweenEngine::GetRegistry();
    for (int32_t i = 0; i < registry->Count(); i++)
    {
        auto* target = pravix::Cast<GameObject>((*registry)[i]->GetItem(TweenText::Target()));
        if (TessalyEngine::Object::IsAlive(target))
            targets->Add(target);
    }
    return targets;
}

template <class Action> void ForTweensOfRegisteredTargets(Action action)
{
    pravix::List<pravix::Ref<GameObject>>* targets = RegisteredTargets();
    for (int32_t i = 0; i < targets->Count(); i++)
    {
        if (TessalyEngine::Object::IsAlive((*targets)[i].Get()))
            ForTweensOf((*targets)[i].Get(), false, action);
    }
}

void Resume(TweenEngine* tween)
{
    tween->SetEnabled(true);
}
} // namespace

void TweenEngine::Pause()
{
    if (paused)
        return;
    if (delaySeconds > 0.0f)
    {
        delaySeconds -= TessalyEngine::Time::GetTime() - delayStartTime;
        StopCoroutine(TweenText::DelayRoutineName());
    }
    paused = true;
    SetEnabled(false);
}

void TweenEngine::PauseTweens(GameObject* target, bool includeChildren)
{
    ForTweensOf(target, includeChildren, [](TweenEngine* tween) { tween->Pause(); });
}

void TweenEngine::PauseTweens(GameObject* target, pravix::String* kindPrefix, bool includeChildren)
{
    ForTweensOf(target, includeChildren, OfKind(kindPrefix, [](TweenEngine* tween) { tween->Pause(); }));
}

void TweenEngine::PauseTweens()
{
    ForTweensOfRegisteredTargets([](TweenEngine* tween) { tween->Pause(); });
}

void TweenEngine::PauseTweens(pravix::String* kindPrefix)
{
    ForTweensOfRegisteredTargets(OfKind(kindPrefix, [](TweenEngine* tween) { tween->Pause(); }));
}

void TweenEngine::ResumeTweens(GameObject* target, bool includeChildren)
{
    ForTweensOf(target, includeChildren, &Resume);
}

void TweenEngine::ResumeTweens(GameObject* target, pravix::String* kindPrefix, bool includeChildren)
{
    ForTweensOf(target, includeChildren, OfKind(kindPrefix, &Resume));
}

void TweenEngine::ResumeTweens()
{
    ForTweensOfRegisteredTargets(&Resume);
}

void TweenEngine::ResumeTweens(pravix::String* kindPrefix)
{
    ForTweensOfRegisteredTargets(OfKind(kindPrefix, &Resume));
}

void TweenEngine::StopTweens(GameObject* target, bool includeChildren)
{
    ForTweensOf(target, includeChildren, [](TweenEngine* tween) { tween->Remove(); });
}

void TweenEngine::StopTweens(GameObject* target, pravix::String* kindPrefix, bool includeChildren)
{
    ForTweensOf(target, includeChildren, OfKind(kindPrefix, [](TweenEngine* tween) { tween->Remove(); }));
}

void TweenEngine::StopTweens()
{
    ForTweensOfRegisteredTargets([](TweenEngine* tween) { tween->Remove(); });
    GetRegistry()->Clear();
}

void TweenEngine::StopTweens(pravix::String* kindPrefix)
{
    ForTweensOfRegisteredTargets(OfKind(kindPrefix, [](TweenEngine* tween) { tween->Remove(); }));
}

void TweenEngine::StopTweensNamed(pravix::String* name)
{
    ForTweensOfRegisteredTargets(
        [name](TweenEngine* tween)
        {
            if (tween->tweenName.Get() != nullptr && tween->tweenName->View() == name->View())
                tween->Remove();
        });
}

void TweenEngine::StopTweensNamed(GameObject* target, pravix::String* name, bool includeChildren)
{
    ForTweensOf(target, includeChildren,
                [name](TweenEngine* tween)
                {
                    if (tween->tweenName.Get() != nullptr && tween->tweenName->View() == name->View())
                        tween->Remove();
                });
}

int32_t TweenEngine::CountTweens()
{
    return GetRegistry()->Count();
}

int32_t TweenEngine::CountTweens(pravix::String* kindPrefix)
{
    int32_t count = 0;
    Registry* registry = GetRegistry();
    for (int32_t i = 0; i < registry->Count(); i++)
    {
        pravix::Hashtable* table = (*registry)[i].Get();
        if (MatchesPrefix(pravix::Cast<pravix::String>(table->GetItem(TweenText::Type())),
                          pravix::Cast<pravix::String>(table->GetItem(TweenText::Method())), kindPrefix))
            count++;
    }
    return count;
}

int32_t TweenEngine::CountTweens(GameObject* target)
{
    return target->CollectComponents<TweenEngine>()->Length();
}

int32_t TweenEngine::CountTweens(GameObject* target, pravix::String* kindPrefix)
{
    int32_t count = 0;
    ForTweensOf(target, false,
                [&](TweenEngine* tween)
                {
                    if (MatchesPrefix(tween->tweenType, tween->tweenVariant, kindPrefix))
                        count++;
                });
    return count;
}
} // namespace Game
