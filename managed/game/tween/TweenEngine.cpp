#include "managed/game/tween/TweenEngine.h"
#include "managed/game/tween/TweenSupport.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Delegate.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Debug.h"
#include "managed/engine/Rigidbody.h"
#include "managed/engine/Time.h"
#include "managed/engine/YieldInstructions.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/tween/TweenDefaults.h"
#include "managed/game/tween/TweenMessage.h"
#include "managed/game/tween/TweenText.h"

GAME_CLASS(TweenEngine, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
float FloatOr(pravix::Hashtable* args, pravix::String* key, float fallback)
{
    pravix::Object* value = args->GetItem(key);
    return value != nullptr ? pravix::Unbox<float>(value) : fallback;
}

pravix::String* TextOf(pravix::Hashtable* args, pravix::String* key)
{
    return pravix::Cast<pravix::String>(args->GetItem(key));
}

bool SameText(pravix::String* a, pravix::String* b)
{
    return a != nullptr && b != nullptr && a->View() == b->View();
}

bool NameMatches(pravix::String* text, const char* name)
{
    const std::u16string_view view = text->View();
    size_t i = 0;
    for (; name[i] != '\0'; i++)
    {
        if (i >= view.size())
            return false;
        const char16_t unit = view[i];
        const char16_t lowered = unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 0x20) : unit;
        const char expected = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] + 0x20) : name[i];
        if (lowered != static_cast<char16_t>(expected))
            return false;
    }
    return i == view.size();
}

// An enumeration's code from the table: a whole number of any width (normalisation turns 32-bit ones
// into floats, and a whole float still names its value; codes with no member of their own are the
// enumeration's too), or a member's name in any case. Anything else warns and answers the fallback.
template <class NameOf>
int32_t ReadCode(pravix::Hashtable* args, pravix::String* key, int32_t count, NameOf nameOf, int32_t fallback,
                 pravix::String* warning)
{
    pravix::Object* value = args->GetItem(key);
    if (value == nullptr)
        return fallback;
    pravix::Class* type = value->GetClass();
    double number = std::nan("");
    if (type == pravix::ClassOf<float>())
        number = pravix::Unbox<float>(value);
    else if (type == pravix::ClassOf<int32_t>())
        number = pravix::Unbox<int32_t>(value);
    else if (type == pravix::ClassOf<int64_t>())
        number = static_cast<double>(pravix::Unbox<int64_t>(value));
    else if (auto* text = pravix::As<pravix::String>(value))
    {
        for (int32_t code = 0; code < count; code++)
        {
            if (NameMatches(text, nameOf(code)))
                return code;
        }
    }
    if (number >= INT32_MIN && number <= INT32_MAX && number == std::floor(number))
        return static_cast<int32_t>(number);
    TessalyEngine::Debug::WriteWarning(warning);
    return fallback;
}

constexpr const char* kLoopNames[] = {"None", "Loop", "PingPong"};
constexpr const char* kSpaceNames[] = {"World", "Self"};

float RealTime()
{
    return TessalyEngine::Time::GetRealtimeSinceStartup();
}
} // namespace

TweenEngine::Registry* TweenEngine::GetRegistry()
{
    if (s_Registry.Get() == nullptr)
        s_Registry = pravix::NewObject<Registry>();
    return s_Registry.Get();
}

TweenEngine* TweenEngine::AttachTween(TessalyEngine::GameObject* target, pravix::Hashtable* args)
{
    if (target == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    if (!args->Contains(TweenText::Id()))
        args->SetItem(TweenText::Id(), NewTweenId());
    if (!args->Contains(TweenText::Target()))
        args->SetItem(TweenText::Target(), target);
    GetRegistry()->Insert(0, args);
    return target->AddComponent<TweenEngine>();
}

void TweenEngine::Awake()
{
    cachedTransform = GetTransform();
    ReadArguments();
    previousRealtime = RealTime();
}

void TweenEngine::ReadArguments()
{
    Registry* registry = GetRegistry();
    for (int32_t i = 0; i < registry->Count(); i++)
    {
        pravix::Hashtable* table = (*registry)[i].Get();
        if (TessalyEngine::Object::AreSame(pravix::As<TessalyEngine::Object>(table->GetItem(TweenText::Target())),
                                           GetGameObject()))
        {
            args = table;
            break;
        }
    }
    // A component added without a launch has nothing to run.
    if (args.Get() == nullptr)
    {
        TessalyEngine::Object::Destroy(this);
        return;
    }
    tweenId = TextOf(args, TweenText::Id());
    tweenType = TextOf(args, TweenText::Type());
    tweenName = TextOf(args, TweenText::Name());
    tweenVariant = TextOf(args, TweenText::Method());
    duration = FloatOr(args, TweenText::Duration(), TweenDefaults::duration);
    if (GetGameObject()->GetComponent<TessalyEngine::Rigidbody>() != nullptr)
        usesPhysics = true;
    delaySeconds = FloatOr(args, TweenText::Delay(), TweenDefaults::delaySeconds);
    colorProperty = ReadCode(args, TweenText::ColourProperty(), kColourPropertyCount, &TweenEngine::ColourPropertyName,
                             TweenDefaults::colorProperty, TweenMessage::BadColourProperty());
    loopKind = ReadCode(
        args, TweenText::LoopKind(), 3, [](int32_t code) { return kLoopNames[code]; }, 0, TweenMessage::BadLoopKind());
    easeCode = ReadCode(args, TweenText::EaseCode(), kEaseCodeCount, &TweenEngine::EaseName, TweenDefaults::easeCode,
                        TweenMessage::BadEaseCode());
    spaceCode = ReadCode(
        args, TweenText::Space(), 2, [](int32_t code) { return kSpaceNames[code]; }, TweenDefaults::spaceCode,
        TweenMessage::BadSpace());
    useLocal = tweensupport::BoolOr(args, TweenText::IsLocal(), TweenDefaults::useLocal);
    ignoreTimeScale = tweensupport::BoolOr(args, TweenText::IgnoreTimeScale(), TweenDefaults::ignoreTimeScale);
    easeFunction = EaseFunctionFor(easeCode);
}

pravix::Routine TweenEngine::Start()
{
    if (args.Get() == nullptr)
        co_return;
    if (delaySeconds > 0.0f)
    {
        const int32_t endedBefore = m_DelayWaitsEnded;
        co_yield StartCoroutine(TweenText::DelayRoutineName());
        if (m_DelayWaitsEnded == endedBefore)
            co_return;
    }
    BeginRun();
}

pravix::Routine TweenEngine::DelayRoutine()
{
    delayStartTime = TessalyEngine::Time::GetTime();
    co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delaySeconds);
    m_DelayWaitsEnded++;
    if (delayInterrupted)
    {
        delayInterrupted = false;
        BeginRun();
    }
}

void TweenEngine::RestartDelay()
{
    StartCoroutine(TweenText::DelayRoutineName());
}

void TweenEngine::BeginRun()
{
    SendCallback(TweenText::OnStart());
    if (!restarted)
    {
        ResolveConflicts();
        DispatchKind();
    }
    if (SameText(tweenType, TweenText::OneShotAudio()) && TessalyEngine::Object::IsAlive(targetAudio.Get()))
        targetAudio->PlayOneShot(targetAudio->GetClip(), 1.0f);
    running = true;
}

void TweenEngine::ResolveConflicts()
{
    pravix::Array<pravix::Ref<TweenEngine>>* tweens = GetGameObject()->CollectComponents<TweenEngine>();
    for (int32_t i = 0; i < tweens->Length(); i++)
    {
        TweenEngine* other = tweens->Data()[i].Get();
        if (SameText(other->tweenType, TweenText::Value()))
            return;
        if (!other->running || !SameText(other->tweenType, tweenType))
            continue;
        if (!SameText(other->tweenVariant, tweenVariant))
            return;
        if (other->args->GetCount() != args->GetCount())
        {
            other->Remove();
            return;
        }
        bool differs = false;
        args->ForEach(
            [&](const pravix::Ref<pravix::Object>& key, const pravix::Ref<pravix::Object>& value)
            {
                if (differs)
                    return;
                if (!other->args->Contains(key.Get()))
                    differs = true;
                else if (!SameText(pravix::As<pravix::String>(key.Get()), TweenText::Id()) &&
                         !pravix::ElementEquals(value, pravix::Ref<pravix::Object>(other->args->GetItem(key.Get()))))
                    differs = true;
            });
        if (differs)
        {
            other->Remove();
            return;
        }
        Remove();
    }
}

void TweenEngine::Update()
{
    StepOnLoop(false);
}

void TweenEngine::FixedUpdate()
{
    StepOnLoop(true);
}

void TweenEngine::StepOnLoop(bool physicsLoop)
{
    if (usesPhysics != physicsLoop || !running)
        return;
    if ((!backwards && progress < 1.0f) || (backwards && progress > 0.0f))
        StepFrame();
    else
        FinishPass();
}

void TweenEngine::LateUpdate()
{
    if (!running || !args->Contains(TweenText::LookTarget()))
        return;
    const auto kindIs = [this](pravix::String* kind)
    { return tweenType != nullptr && tweenType->View() == kind->View(); };
    if (kindIs(TweenText::Move()) || kindIs(TweenText::Shake()) || kindIs(TweenText::Punch()))
        FollowLook(GetGameObject(), args);
}

void TweenEngine::StepFrame()
{
    if (applyFunction != nullptr)
        (this->*applyFunction)();
    SendCallback(TweenText::OnUpdate());
    AdvanceClock();
}

void TweenEngine::AdvanceClock()
{
    const float now = RealTime();
    elapsed += ignoreTimeScale ? now - previousRealtime : TessalyEngine::Time::GetDeltaTime();
    // A pass of no length is over at its first step, also when no time passed in it (0 / 0).
    const float done = duration > 0.0f ? elapsed / duration : 1.0f;
    progress = backwards ? 1.0f - done : done;
    previousRealtime = now;
}

void TweenEngine::FinishPass()
{
    running = false;
    progress = progress > 0.5f ? 1.0f : 0.0f;
    if (applyFunction != nullptr)
        (this->*applyFunction)();
    if (SameText(tweenType, TweenText::Value()))
        SendCallback(TweenText::OnUpdate());
    if (loopKind == 0)
        Remove();
    else
        RepeatPass();
    SendCallback(TweenText::OnComplete());
}

void TweenEngine::RepeatPass()
{
    if (loopKind == 1)
    {
        elapsed = 0.0f;
        progress = 0.0f;
        if (applyFunction != nullptr)
            (this->*applyFunction)();
    }
    else if (loopKind == 2)
    {
        backwards = !backwards;
        elapsed = 0.0f;
    }
    else
        return;
    StartCoroutine(TweenText::RestartRoutineName());
}

pravix::Routine TweenEngine::RestartRoutine()
{
    if (delaySeconds > 0.0f)
    {
        delayStartTime = TessalyEngine::Time::GetTime();
        co_yield pravix::NewObject<TessalyEngine::WaitForSeconds>(delaySeconds);
    }
    restarted = true;
    BeginRun();
}

void TweenEngine::OnEnable()
{
    if (!paused)
        return;
    paused = false;
    if (delaySeconds > 0.0f)
    {
        delayInterrupted = true;
        RestartDelay();
    }
}

void TweenEngine::SendCallback(pravix::String* callbackKey)
{
    if (args.Get() == nullptr || !args->Contains(callbackKey) || args->Contains(TweenText::IsChild()))
        return;
    pravix::Object* receiverValue = args->GetItem(pravix::String::Concat(callbackKey, TweenText::Target()));
    TessalyEngine::GameObject* receiver =
        receiverValue != nullptr ? pravix::Cast<TessalyEngine::GameObject>(receiverValue) : GetGameObject();
    pravix::Object* argument = args->GetItem(pravix::String::Concat(callbackKey, TweenText::Params()));
    pravix::Object* callback = args->GetItem(callbackKey);
    if (auto* call = dynamic_cast<pravix::Delegate<void(pravix::Object*)>*>(callback))
        call->Invoke(argument);
    else if (auto* message = pravix::As<pravix::String>(callback))
        receiver->SendMessage(message, argument, TessalyEngine::kDontRequireReceiver);
    else
    {
        TessalyEngine::Debug::WriteError(TweenMessage::CallbackNotText());
        TessalyEngine::Object::Destroy(this);
    }
}

void TweenEngine::Remove()
{
    RemoveTable();
    TessalyEngine::Object::Destroy(this);
}

void TweenEngine::OnDestroy()
{
    RemoveTable();
}

void TweenEngine::RemoveTable()
{
    if (m_TableRemoved)
        return;
    m_TableRemoved = true;
    Registry* registry = GetRegistry();
    for (int32_t i = 0; i < registry->Count(); i++)
    {
        if (SameText(TextOf((*registry)[i].Get(), TweenText::Id()), tweenId))
        {
            registry->RemoveAt(i);
            break;
        }
    }
}
} // namespace Game
