#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Runtime/Testing/LogCapture.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/callbacks/EventDelegate.h"
#include "managed/game/uitoolkit/tests/UiToolkitTestWorld.h"

namespace Game
{
// A script component whose registered methods the entries name.
class DelegateTargetBase : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(DelegateTargetBase, TessalyEngine::PravixBehaviour)
public:
    DelegateTargetBase() = default;
    PRAVIX_MESSAGE(void, Overloaded) { Calls().push_back("base Overloaded"); }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
};

class DelegateTarget : public DelegateTargetBase
{
    PRAVIX_OBJECT(DelegateTarget, DelegateTargetBase)
public:
    DelegateTarget() = default;
    PRAVIX_MESSAGE(void, Ping) { Calls().push_back(name + " Ping"); }
    void Overloaded() { Calls().push_back("derived Overloaded"); }
    void Overloaded(int32_t) { Calls().push_back("derived Overloaded(int)"); }
    PRAVIX_MESSAGE(void, Fail)
    {
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("inner failure")));
    }
    PRAVIX_MESSAGE(void, RemoveSelf);
    void Next(int32_t value, int32_t& next) { next = value + 1; }
    PRAVIX_GETTER(int32_t, Level, GetLevel) { return level; }

    std::string name = "target";
    int32_t amount = 0;
    int32_t level = 0;
    static inline EventDelegate::EntryList* running = nullptr;
};

void DelegateTarget::RemoveSelf()
{
    Calls().push_back("RemoveSelf");
    running->RemoveAt(0);
}
} // namespace Game

GAME_CLASS(DelegateTargetBase, TessalyEngine::PravixBehaviour) {}

GAME_CLASS(DelegateTarget, Game::DelegateTargetBase)
{
    c.Method("Overloaded", static_cast<void (Game::DelegateTarget::*)()>(&Game::DelegateTarget::Overloaded));
    c.Method("Overloaded", static_cast<void (Game::DelegateTarget::*)(int32_t)>(&Game::DelegateTarget::Overloaded));
    c.Method("Next", &Game::DelegateTarget::Next).ParameterMarks(1, pravix::kParameterOut);
    c.Field("amount", &Game::DelegateTarget::amount);
}

namespace Game
{
namespace
{
using Handler = EventDelegate::Handler;
using Lines = std::vector<std::string>;

class EventDelegateTest : public UiToolkitTest
{
protected:
    EventDelegateTest()
    {
        DelegateTarget::Calls().clear();
        list = pravix::New<EventDelegate::EntryList>();
        target = MakeWith<DelegateTarget>("target");
    }

    static Handler* Closure()
    {
        return Handler::Create([]() { DelegateTarget::Calls().push_back("closure"); });
    }

    pravix::Ref<EventDelegate::EntryList> list;
    DelegateTarget* target = nullptr;
};

TEST_F(EventDelegateTest, LiveComponentsAreStoredByNameEverythingElseDirect)
{
    EventDelegate named(Handler::Create(target, &DelegateTarget::Ping));
    EXPECT_EQ(named.GetTarget(), target);
    EXPECT_EQ(named.GetMethodName()->ToUTF8(), "Ping");
    EXPECT_EQ(named.ToString()->ToUTF8(), "DelegateTarget/Ping");
    EXPECT_TRUE(named.Run());

    EventDelegate closure(Closure());
    EXPECT_EQ(closure.GetTarget(), nullptr);
    EXPECT_EQ(closure.ToString()->ToUTF8(), "[delegate]");
    EXPECT_TRUE(closure.Run());

    DelegateTarget* gone = MakeWith<DelegateTarget>("gone");
    Handler* late = Handler::Create(gone, &DelegateTarget::Ping);
    TessalyEngine::Object::DestroyImmediate(gone);
    EventDelegate direct(late);
    EXPECT_EQ(direct.GetMethodName(), nullptr);
    EXPECT_TRUE(direct.IsValid());
    EXPECT_EQ(DelegateTarget::Calls(), Lines({"target Ping", "closure"}));
    EXPECT_EQ(EventDelegate().ToString(), nullptr);
}

TEST_F(EventDelegateTest, AddingAnEqualHandlerReturnsTheFirstEntryUnchanged)
{
    EventDelegate* first = EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::Ping));
    EventDelegate* again = EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::Ping), true);
    EXPECT_EQ(again, first);
    EXPECT_FALSE(first->oneShot);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_TRUE(EventDelegate::Remove(list.Get(), Handler::Create(target, &DelegateTarget::Ping)));
    EXPECT_EQ(list->Count(), 0);

    LogCapture log;
    EXPECT_EQ(EventDelegate::Add(nullptr, Closure()), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u) << "a missing list is warned about";
}

TEST_F(EventDelegateTest, RunningAllToleratesListChangesAndDropsThrowingOneShots)
{
    DelegateTarget::running = list.Get();
    auto* other = MakeWith<DelegateTarget>("other");
    other->name = "other";
    EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::RemoveSelf));
    EventDelegate::Add(list.Get(), Handler::Create(other, &DelegateTarget::Ping));
    EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::Fail), true);
    ExpectLoggedLine("inner failure");
    LogCapture log;
    EventDelegate::RunAll(list.Get());
    EXPECT_EQ(DelegateTarget::Calls(), Lines({"RemoveSelf", "other Ping"})) << "the next entry runs in the same pass";
    EXPECT_EQ(list->Count(), 1) << "the throwing one-shot entry is gone";
    EXPECT_TRUE(log.Contains("inner failure")) << "the inner error's message is logged";
    EXPECT_FALSE(log.Contains("invocation"));
}

TEST_F(EventDelegateTest, AnOverloadedNameFallsBackToTheBaseClassMethod)
{
    EventDelegate entry(target, pravix::Str("Overloaded"));
    EXPECT_TRUE(entry.Run());
    EXPECT_EQ(DelegateTarget::Calls(), Lines({"base Overloaded"}));

    ExpectLoggedLine("Could not find method 'Absent' on Game.DelegateTarget");
    LogCapture log;
    EventDelegate missing(target, pravix::Str("Absent"));
    EXPECT_FALSE(missing.Run());
    EXPECT_TRUE(log.Contains("Absent"));
}

TEST_F(EventDelegateTest, AnOutValueBecomesTheNextFixedValueAndAMisfitReturnsFalse)
{
    EventDelegate entry(target, pravix::Str("Next"));
    auto* arguments = entry.GetArguments();
    ASSERT_NE(arguments, nullptr);
    ASSERT_EQ(arguments->Length(), 2);
    arguments->Data()[0]->SetValue(pravix::BoxValue<int32_t>(4));
    EXPECT_TRUE(entry.Run());
    EXPECT_EQ(pravix::Unbox<int32_t>(arguments->Data()[1]->value.Get()), 5);
    EXPECT_EQ(arguments->Data()[0]->value.Get() != nullptr, true) << "an unmarked argument keeps its own value";

    arguments->Data()[0]->SetValue(pravix::Str("four"));
    ExpectLoggedLine(
        "Failed to call Game.DelegateTarget.Next: Object of type 'System.String' cannot be converted to type "
        "'System.Int32'.\n  Expected: System.Int32, System.Int32\n  Received: System.String, System.Int32\n");
    LogCapture log;
    EXPECT_FALSE(entry.Run()) << "values that do not fit the parameters call nothing";
    EXPECT_TRUE(log.Contains("Next"));
    EXPECT_TRUE(log.Contains("System.Int32"));
}

TEST_F(EventDelegateTest, ArgumentsReadAPropertyElseAFieldElseTheSourceItself)
{
    auto* source = MakeWith<DelegateTarget>("source");
    source->amount = 7;
    source->level = 40;
    EventDelegate::Argument field(source, pravix::Str("amount"));
    EXPECT_EQ(pravix::Unbox<int32_t>(field.GetValue()), 7);
    source->amount = 8;
    EXPECT_EQ(pravix::Unbox<int32_t>(field.GetValue()), 8) << "looked up once, read at every call";
    EventDelegate::Argument property(source, pravix::Str("Level"));
    EXPECT_EQ(pravix::Unbox<int32_t>(property.GetValue()), 40);
    EventDelegate::Argument itself(source, pravix::Str("missing"));
    EXPECT_EQ(itself.GetValue(), source);
    EXPECT_EQ(itself.GetValueType(), source->GetClass());
    EXPECT_EQ(EventDelegate::Argument().GetValueType(), pravix::ClassOf<void>());

    EventDelegate entry(target, pravix::Str("Next"));
    entry.GetArguments()->Data()[0] = pravix::New<EventDelegate::Argument>(source, pravix::Str("amount"));
    EXPECT_TRUE(entry.Run());
    EXPECT_EQ(pravix::Unbox<int32_t>(entry.GetArguments()->Data()[1]->value.Get()), 9);
    entry.SetMethodName(pravix::Str("Next"));
    EXPECT_EQ(entry.GetArguments()->Data()[0]->source.Get(), nullptr) << "a new method name drops the sources";
}

TEST_F(EventDelegateTest, InvalidEntriesEqualNoneAndDirectEntriesEqualEachOther)
{
    EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::Ping));
    EventDelegate* empty = EventDelegate::Add(list.Get(), static_cast<Handler*>(nullptr));
    EXPECT_EQ(list->Count(), 2) << "no invalid entry yet, so an empty one is appended";
    EXPECT_EQ(EventDelegate::Add(list.Get(), static_cast<Handler*>(nullptr)), empty);
    EventDelegate first(Closure());
    EventDelegate second(Handler::Create([]() {}));
    EXPECT_TRUE(first.Equals(&second));
    EXPECT_TRUE(EventDelegate::Remove(list.Get(), static_cast<Handler*>(nullptr)));
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(EventDelegateTest, AnEntryWhoseTargetDiedMeetsTheNullReferenceError)
{
    EventDelegate::Add(list.Get(), Handler::Create(target, &DelegateTarget::Ping));
    ASSERT_TRUE((*list)[0]->IsValid()) << "resolved while the target lives";
    TessalyEngine::Object::DestroyImmediate(target->GetGameObject());
    ASSERT_FALSE(TessalyEngine::Object::IsAlive(target));
    EXPECT_THROW((*list)[0]->Run(), pravix::NullReferenceException*);
    ExpectLoggedLine("Object reference not set to an instance of an object.");
    LogCapture log;
    EventDelegate::RunAll(list.Get());
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(DelegateTarget::Calls().empty());
}
} // namespace
} // namespace Game
