#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/InternalCalls.h"
#include "managed/engine/Events/ScriptEvent.h"

namespace eventtest
{
std::string g_Log;

// A listener's target: an engine object, alive while it has a native object.
class ProbeBase : public TessalyEngine::Object
{
    PRAVIX_OBJECT(ProbeBase, TessalyEngine::Object)
public:
    ProbeBase() = default;
    PRAVIX_MESSAGE(void, Take, int32_t value) { g_Log += "base int " + std::to_string(value) + ";"; }
    PRAVIX_MESSAGE_FLAGS(pravix::kMethodPrivate, void, Secret) { g_Log += "secret;"; }
};

class Probe : public ProbeBase
{
    PRAVIX_OBJECT(Probe, ProbeBase)
public:
    Probe() = default;
    PRAVIX_MESSAGE(void, Ping) { g_Log += "ping;"; }
    PRAVIX_MESSAGE(void, Pong) { g_Log += "pong;"; }
    PRAVIX_MESSAGE(void, TakeInt, int32_t value) { g_Log += "int " + std::to_string(value) + ";"; }
    PRAVIX_MESSAGE(void, TakeFloat, float value) { g_Log += "float " + std::to_string(value) + ";"; }
    PRAVIX_MESSAGE(void, TakeString, pravix::String* value)
    {
        g_Log += "string " + (value ? value->ToUTF8() : "null") + ";";
    }
    PRAVIX_MESSAGE(void, TakeBool, bool value) { g_Log += value ? "true;" : "false;"; }
    PRAVIX_MESSAGE(void, TakeObject, TessalyEngine::Object* value) { g_Log += value ? "object;" : "null object;"; }
    PRAVIX_MESSAGE(void, TakeProbe, Probe* value) { g_Log += value ? "probe;" : "null probe;"; }
    PRAVIX_MESSAGE(void, Take, pravix::Object* value) { g_Log += value ? "derived object;" : "derived null;"; }
    PRAVIX_STATIC_MESSAGE(void, Tally, int32_t value) { g_Log += "static int " + std::to_string(value) + ";"; }
};

// A listener target that is no engine object.
class Plain : public pravix::Object
{
    PRAVIX_OBJECT(Plain, pravix::Object)
public:
    Plain() = default;
    PRAVIX_MESSAGE(void, Ping) { g_Log += "plain;"; }
};
} // namespace eventtest

PRAVIX_DEFINE_CLASS(eventtest::ProbeBase, TessalyEngine::Object, "Game.dll", "Game", "ProbeBase") {}
PRAVIX_DEFINE_CLASS(eventtest::Probe, eventtest::ProbeBase, "Game.dll", "Game", "Probe") {}
PRAVIX_DEFINE_CLASS(eventtest::Plain, pravix::Object, "Game.dll", "Game", "Plain") {}

namespace
{
using eventtest::g_Log;
using eventtest::Probe;
using TessalyEngine::BoundCall;
using TessalyEngine::CallArguments;
using TessalyEngine::EventAction;
using TessalyEngine::ScriptEvent;
using TessalyEngine::StoredCall;
using TessalyEngine::StoredCallMode;
using TessalyEngine::StoredCallState;
using Args = pravix::Array<pravix::Ref<pravix::Object>>;

int g_NativeStandIn;
// The target that the stand-in of the native side takes as read from an asset bundle.
pravix::Object* g_BundledTarget = nullptr;

bool IsLoadedFromAssetBundle(pravix::Object* target)
{
    return target != nullptr && target == g_BundledTarget;
}

Probe* LiveProbe()
{
    auto* probe = pravix::NewObject<Probe>();
    probe->nativePtr = &g_NativeStandIn;
    return probe;
}

// Fields as the serializer writes them: by their registered names and offsets.
template <class V> void SetField(pravix::Object* object, const char* name, V value)
{
    const pravix::Field* field = object->GetClass()->FindField(name);
    ASSERT_NE(nullptr, field) << name;
    std::memcpy(reinterpret_cast<char*>(object) + field->offset, &value, sizeof(V));
}

struct Stored
{
    pravix::Object* target;
    const char* method;
    StoredCallMode mode;
    StoredCallState state = StoredCallState::RuntimeOnly;
};

StoredCall* MakeStored(const Stored& stored)
{
    auto* call = pravix::NewObject<StoredCall>();
    SetField(call, "m_TargetObject", stored.target);
    SetField(call, "m_Method", stored.method ? pravix::Str(stored.method) : nullptr);
    SetField(call, "m_ListenerMode", stored.mode);
    SetField(call, "m_State", stored.state);
    return call;
}

// The event as deserialization leaves it: its stored listeners read, then told so.
template <class E> void Deserialize(E* event, std::initializer_list<StoredCall*> calls)
{
    for (StoredCall* call : calls)
        event->GetStoredListeners()->GetEntries()->Add(call);
    event->OnAfterDeserialize();
}

std::string Outcome(const std::function<void()>& call)
{
    g_Log.clear();
    try
    {
        call();
        return g_Log;
    }
    catch (pravix::Exception* exception)
    {
        return g_Log + exception->GetClass()->name + ": " + exception->GetMessage()->ToUTF8();
    }
}

class ScriptEvents : public testing::Test
{
protected:
    void SetUp() override
    {
        g_Log.clear();
        g_BundledTarget = nullptr;
        pravix::RegisterInternalCall("TessalyEngine.ScriptEventBase::Internal_IsLoadedFromAssetBundle",
                                     reinterpret_cast<const void*>(&IsLoadedFromAssetBundle));
    }
};
} // namespace

TEST_F(ScriptEvents, StoredListenersRunBeforeRuntimeOnesEachInTheOrderAdded)
{
    Probe* probe = LiveProbe();
    auto* event = pravix::NewObject<ScriptEvent<>>();
    EXPECT_EQ("", Outcome([&] { event->Invoke(); }));

    event->AddListener(EventAction<>::Create([] { g_Log += "runtime 1;"; }));
    Deserialize(event, {MakeStored({probe, "Ping", StoredCallMode::NoArgument}),
                        MakeStored({probe, "Pong", StoredCallMode::FromEvent})});
    event->AddListener(EventAction<>::Create(probe, &Probe::Pong));
    EXPECT_EQ("ping;pong;runtime 1;pong;", Outcome([&] { event->Invoke(); }));

    // Added during an invoke: from the next one on. Removed during an invoke: still runs in it.
    auto* late = pravix::NewObject<ScriptEvent<>>();
    EventAction<>* second = EventAction<>::Create(probe, &Probe::Pong);
    late->AddListener(EventAction<>::Create(
        [late, second]
        {
            g_Log += "first;";
            late->AddListener(EventAction<>::Create([] { g_Log += "added;"; }));
            late->RemoveListener(second->GetTarget(), TessalyEngine::ScriptingHelpers::GetDelegateMethod(second));
        }));
    late->AddListener(second);
    EXPECT_EQ("first;pong;", Outcome([&] { late->Invoke(); }));
    EXPECT_EQ("first;added;", Outcome([&] { late->Invoke(); }));
}

// Each mode looks up its own parameter types and passes its own value, whatever the event passes.
TEST_F(ScriptEvents, StoredModesBindTheirMethodsAndPassTheirValues)
{
    Probe* probe = LiveProbe();
    Probe* gone = pravix::NewObject<Probe>();
    struct Case
    {
        const char* what;
        Stored stored;
        std::function<void(CallArguments*)> arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"no argument", {probe, "Ping", StoredCallMode::NoArgument}, nullptr, "ping;"},
        {"the event's own argument", {probe, "TakeFloat", StoredCallMode::FromEvent}, nullptr, "float 2.500000;"},
        {"a stored int on a float event",
         {probe, "TakeInt", StoredCallMode::IntArgument},
         [](CallArguments* a) { SetField(a, "m_IntArg", int32_t(7)); },
         "int 7;"},
        {"a stored float",
         {probe, "TakeFloat", StoredCallMode::FloatArgument},
         [](CallArguments* a) { SetField(a, "m_FloatArg", 0.5f); },
         "float 0.500000;"},
        {"a stored string",
         {probe, "TakeString", StoredCallMode::StringArgument},
         [](CallArguments* a) { SetField(a, "m_StringArg", pravix::Str("hi")); },
         "string hi;"},
        {"a stored bool",
         {probe, "TakeBool", StoredCallMode::BoolArgument},
         [](CallArguments* a) { SetField(a, "m_BoolArg", true); },
         "true;"},
        {"an object argument without a type name",
         {probe, "TakeObject", StoredCallMode::ObjectArgument},
         [probe](CallArguments* a) { SetField(a, "m_ObjectArg", static_cast<TessalyEngine::Object*>(probe)); },
         "object;"},
        {"an object argument of a type that names nothing",
         {probe, "TakeObject", StoredCallMode::ObjectArgument},
         [](CallArguments* a) { SetField(a, "m_ObjectArgTypeName", pravix::Str("Game.Nowhere")); },
         "null object;"},
        {"an object argument of its stored type",
         {probe, "TakeProbe", StoredCallMode::ObjectArgument},
         [probe](CallArguments* a)
         {
             SetField(a, "m_ObjectArgTypeName", pravix::Str("Game.Probe, Game"));
             SetField(a, "m_ObjectArg", static_cast<TessalyEngine::Object*>(probe));
         },
         "probe;"},
        {"state 1 binds like 2",
         {probe, "Ping", StoredCallMode::NoArgument, StoredCallState::EditorAndRuntime},
         nullptr,
         "ping;"},
        {"state 0 never binds", {probe, "Ping", StoredCallMode::NoArgument, StoredCallState::Off}, nullptr, ""},
        {"a destroyed target", {gone, "Ping", StoredCallMode::NoArgument}, nullptr, ""},
        {"an empty method name", {probe, "", StoredCallMode::NoArgument}, nullptr, ""},
        {"a missing method", {probe, "Missing", StoredCallMode::NoArgument}, nullptr, ""},
        {"a mode outside 0 to 6", {probe, "Ping", static_cast<StoredCallMode>(7)}, nullptr, ""},
        {"a method of the wrong parameters", {probe, "Ping", StoredCallMode::IntArgument}, nullptr, ""},
    };
    for (const Case& row : cases)
    {
        StoredCall* call = MakeStored(row.stored);
        if (row.arguments)
            row.arguments(call->GetArguments());
        auto* event = pravix::NewObject<ScriptEvent<float>>();
        Deserialize(event, {call});
        EXPECT_EQ(row.expected, Outcome([&] { event->Invoke(2.5f); })) << row.what;
    }

    // A live object argument of another type than the stored one is passed as null.
    auto* wrong = pravix::NewObject<TessalyEngine::Object>();
    wrong->nativePtr = &g_NativeStandIn;
    StoredCall* call = MakeStored({probe, "TakeProbe", StoredCallMode::ObjectArgument});
    SetField(call->GetArguments(), "m_ObjectArgTypeName", pravix::Str("Game.Probe, Game, Version=1.0.0.0"));
    SetField(call->GetArguments(), "m_ObjectArg", wrong);
    auto* event = pravix::NewObject<ScriptEvent<>>();
    Deserialize(event, {call});
    EXPECT_EQ("null probe;", Outcome([&] { event->Invoke(); }));
}

// The search walks from the target's class to its bases: a private method is found on its own class,
// and a method whose parameter is primitive where the request is not (or the reverse) is passed over.
TEST_F(ScriptEvents, MethodSearchWalksTheBasesAndDownloadedListenersReachOnlyPublicMethods)
{
    Probe* probe = LiveProbe();
    auto* event = pravix::NewObject<ScriptEvent<>>();
    Deserialize(event, {MakeStored({probe, "Secret", StoredCallMode::NoArgument}),
                        MakeStored({probe, "Take", StoredCallMode::IntArgument})});
    EXPECT_EQ("secret;base int 0;", Outcome([&] { event->Invoke(); }));

    // Stored listeners on a target read from an asset bundle are outside data: public methods only.
    Probe* bundled = LiveProbe();
    g_BundledTarget = bundled;
    auto* downloaded = pravix::NewObject<ScriptEvent<>>();
    Deserialize(downloaded, {MakeStored({bundled, "Secret", StoredCallMode::NoArgument}),
                             MakeStored({bundled, "Ping", StoredCallMode::NoArgument}),
                             MakeStored({probe, "Secret", StoredCallMode::NoArgument})});
    EXPECT_EQ("ping;secret;", Outcome([&] { downloaded->Invoke(); }));
}

// The mended fault: a listener that invokes the event again with another value no longer changes what
// the outer invoke's later listeners receive.
TEST_F(ScriptEvents, ANestedInvokeKeepsEachInvocationsArguments)
{
    auto* event = pravix::NewObject<ScriptEvent<int32_t>>();
    event->AddListener(EventAction<int32_t>::Create(
        [event](int32_t value)
        {
            g_Log += "first " + std::to_string(value) + ";";
            if (value == 1)
                event->Invoke(2);
        }));
    event->AddListener(
        EventAction<int32_t>::Create([](int32_t value) { g_Log += "second " + std::to_string(value) + ";"; }));
    EXPECT_EQ("first 1;first 2;second 2;second 1;", Outcome([&] { event->Invoke(1); }));
}

TEST_F(ScriptEvents, RemovingListenersMatchesTargetAndMethodAndLeavesStoredOnes)
{
    Probe* probe = LiveProbe();
    auto* event = pravix::NewObject<ScriptEvent<int32_t>>();
    Deserialize(event, {MakeStored({probe, "TakeInt", StoredCallMode::FromEvent})});
    EventAction<int32_t>* action = EventAction<int32_t>::Create(probe, &Probe::TakeInt);
    event->AddListener(action);
    event->AddListener(action);
    event->AddListener(EventAction<int32_t>::Create(probe, &eventtest::ProbeBase::Take));
    EXPECT_EQ("int 3;int 3;int 3;base int 3;", Outcome([&] { event->Invoke(3); }));

    event->RemoveListener(EventAction<int32_t>::Create([](int32_t) {}));
    EXPECT_EQ(3, event->GetCallLists()->RuntimeCount());
    event->RemoveListener(EventAction<int32_t>::Create(probe, &Probe::TakeInt));
    EXPECT_EQ("int 4;base int 4;", Outcome([&] { event->Invoke(4); }));
    EXPECT_EQ("NullReferenceException: Object reference not set to an instance of an object.",
              Outcome([&] { event->RemoveListener(static_cast<EventAction<int32_t>*>(nullptr)); }));

    // A runtime listener whose target was destroyed is skipped; one whose target is no engine object runs.
    Probe* doomed = LiveProbe();
    auto* plain = pravix::NewObject<eventtest::Plain>();
    auto* skipped = pravix::NewObject<ScriptEvent<>>();
    skipped->AddListener(EventAction<>::Create(doomed, &Probe::Ping));
    skipped->AddListener(EventAction<>::Create(plain, &eventtest::Plain::Ping));
    doomed->nativePtr = nullptr;
    EXPECT_EQ("plain;", Outcome([&] { skipped->Invoke(); }));
}

// The argument checks of a bound call run before its target is tested for life.
TEST_F(ScriptEvents, BoundCallsCheckTheirArgumentArray)
{
    Probe* probe = LiveProbe();
    auto method = [&](const char* name)
    {
        return static_cast<pravix::RuntimeType*>(Probe::StaticClass()->SystemType())
            ->GetMethod(pravix::Str(name), pravix::kBindingInstance | pravix::kBindingPublic, nullptr);
    };
    auto* ints = pravix::NewObject<BoundCall<int32_t>>(probe, method("TakeInt"));
    auto* floats = pravix::NewObject<BoundCall<float>>(probe, method("TakeFloat"));
    auto* strings = pravix::NewObject<BoundCall<pravix::String*>>(probe, method("TakeString"));
    auto* none = pravix::NewObject<BoundCall<>>(probe, method("Ping"));
    const std::string countError =
        "ArgumentException: The argument array does not hold one value for each parameter of the call.";
    struct Case
    {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    const Case cases[] = {
        {"one int", [&] { ints->Invoke(Args::From({pravix::BoxValue(int32_t(9))})); }, "int 9;"},
        {"an empty array", [&] { ints->Invoke(Args::New(0)); }, countError},
        {"two elements", [&] { ints->Invoke(Args::New(2)); }, countError},
        {"a null array", [&] { ints->Invoke(nullptr); },
         "NullReferenceException: Object reference not set to an instance of an object."},
        {"null for a float passes the check, then cannot be unboxed", [&] { floats->Invoke(Args::New(1)); },
         "NullReferenceException: Object reference not set to an instance of an object."},
        {"null for a string", [&] { strings->Invoke(Args::New(1)); }, "string null;"},
        {"an int for a string", [&] { strings->Invoke(Args::From({pravix::BoxValue(int32_t(1))})); },
         "ArgumentException: Passed argument of type System.Int32 where the call expects System.String."},
        {"no parameters, any array", [&] { none->Invoke(Args::New(3)); }, "ping;"},
        {"no parameters, null", [&] { none->Invoke(nullptr); }, "ping;"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.expected, Outcome(row.call)) << row.what;

    probe->nativePtr = nullptr;
    EXPECT_EQ("ArgumentException: Passed argument of type System.Int32 where the call expects System.String.",
              Outcome([&] { strings->Invoke(Args::From({pravix::BoxValue(int32_t(1))})); }));
    EXPECT_EQ("", Outcome([&] { ints->Invoke(Args::From({pravix::BoxValue(int32_t(9))})); }));

    EXPECT_EQ("ArgumentNullException: Value cannot be null.\nParameter name: target",
              Outcome([&] { pravix::NewObject<BoundCall<>>(nullptr, method("Ping")); }));
    EXPECT_EQ("ArgumentException: Method arguments are incompatible with the delegate.",
              Outcome([&] { pravix::NewObject<BoundCall<int32_t>>(probe, method("TakeString")); }));
}

TEST_F(ScriptEvents, StaticDelegatesBindStaticMethodsAloneAndANullDelegateHasNoMethod)
{
    using TessalyEngine::ScriptingHelpers;
    auto method = [&](const char* name, int32_t binding)
    {
        return static_cast<pravix::RuntimeType*>(Probe::StaticClass()->SystemType())
            ->GetMethod(pravix::Str(name), binding | pravix::kBindingPublic, nullptr);
    };
    pravix::MethodInfo* tally = method("Tally", pravix::kBindingStatic);
    ASSERT_NE(nullptr, tally);
    auto* bound = ScriptingHelpers::CreateStaticDelegate<int32_t>(tally, {pravix::ClassOf<int32_t>()});
    EXPECT_EQ("static int 4;", Outcome([&] { bound->Invoke(4); }));
    EXPECT_TRUE(tally->Equals(ScriptingHelpers::GetDelegateMethod(bound)));

    const std::string refused = "ArgumentException: Method arguments are incompatible with the delegate.";
    EXPECT_EQ(refused, Outcome(
                           [&]
                           {
                               ScriptingHelpers::CreateStaticDelegate<int32_t>(
                                   method("TakeInt", pravix::kBindingInstance), {pravix::ClassOf<int32_t>()});
                           }))
        << "an instance method has no target to bind";
    EXPECT_EQ(refused,
              Outcome([&] { ScriptingHelpers::CreateStaticDelegate<float>(tally, {pravix::ClassOf<float>()}); }))
        << "the parameter must be the delegate's";
    EXPECT_EQ("NullReferenceException: Object reference not set to an instance of an object.",
              Outcome([&] { ScriptingHelpers::GetDelegateMethod(nullptr); }));
}

TEST_F(ScriptEvents, TypeNamesAreCutBeforeTheirVersionCultureAndKey)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Game.Probe", "Game.Probe"},
        {"Game.Probe, Game", "Game.Probe, Game"},
        {"Game.Probe, Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null", "Game.Probe, Game"},
        {"Game.Probe, Game, PublicKeyToken=null, Version=1.0.0.0", "Game.Probe, Game"},
        {"Game.Probe, Game, Culture=neutral", "Game.Probe, Game"},
    };
    for (const auto& [stored, tidied] : cases)
    {
        for (bool beforeWrite : {true, false})
        {
            auto* arguments = pravix::NewObject<CallArguments>();
            SetField(arguments, "m_ObjectArgTypeName", pravix::Str(stored));
            if (beforeWrite)
                arguments->OnBeforeSerialize();
            else
                arguments->OnAfterDeserialize();
            EXPECT_EQ(tidied, arguments->GetObjectArgumentTypeName()->ToUTF8()) << stored;
        }
    }
}
