#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Box.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Coroutine.h"

namespace messagetest
{
// Messages of every shape: no parameters, a parameter, a result, a coroutine, private, defined in place.
class Receiver : public pravix::Object
{
    PRAVIX_OBJECT(Receiver, pravix::Object)
public:
    Receiver() = default;
    PRAVIX_MESSAGE(void, Awake) { calls.push_back("Awake"); }
    PRAVIX_MESSAGE(void, OnHit, pravix::Object* source);
    PRAVIX_MESSAGE(int32_t, Score, int32_t base) { return base + 1; }
    PRAVIX_MESSAGE(pravix::Routine, Tick);
    void NotAMessage() {}

    std::vector<std::string> calls;
    pravix::Object* lastSource = nullptr;

private:
    PRAVIX_MESSAGE(void, Hidden) { calls.push_back("Hidden"); }
};

void Receiver::OnHit(pravix::Object* source)
{
    lastSource = source;
    calls.push_back("OnHit");
}

pravix::Routine Receiver::Tick()
{
    calls.push_back("Tick");
    co_return;
}

// Its own messages only: the base's stay in the base's table.
class Derived : public Receiver
{
    PRAVIX_OBJECT(Derived, Receiver)
public:
    Derived() = default;
    PRAVIX_MESSAGE(void, Update) { calls.push_back("Update"); }
};

// An interface whose slot is declared as a message, and a class with every other form.
class IGauge : public pravix::Interface
{
    PRAVIX_INTERFACE(IGauge)
    PRAVIX_VIRTUAL_MESSAGE(int32_t, Read) = 0;
};

class Gauge : public pravix::Object, public IGauge
{
    PRAVIX_OBJECT(Gauge, pravix::Object)
public:
    Gauge() = default;
    PRAVIX_VIRTUAL_MESSAGE(int32_t, Read) override { return level * 10; }
    PRAVIX_GETTER(int32_t, level, GetLevel) const { return level; }
    PRAVIX_SETTER(level, SetLevel, int32_t value) { level = value; }
    PRAVIX_VIRTUAL_GETTER(bool, ready, IsReady) const { return level > 0; }
    PRAVIX_STATIC_MESSAGE(int32_t, Twice, int32_t value) { return value * 2; }

    int32_t level = 0;

private:
    PRAVIX_MESSAGE_FLAGS(pravix::kMethodPrivate, void, Clear) { level = 0; }
};
} // namespace messagetest

PRAVIX_DEFINE_CLASS(messagetest::Receiver, pravix::Object, "PravixTests.dll", "MessageTest", "Receiver")
{
    c.Method("NotAMessage", &messagetest::Receiver::NotAMessage);
}
PRAVIX_DEFINE_CLASS(messagetest::Derived, messagetest::Receiver, "PravixTests.dll", "MessageTest", "Derived") {}
PRAVIX_DEFINE_CLASS(messagetest::IGauge, void, "PravixTests.dll", "MessageTest", "IGauge") {}
PRAVIX_DEFINE_CLASS(messagetest::Gauge, pravix::Object, "PravixTests.dll", "MessageTest", "Gauge")
{
    c.Implements<messagetest::IGauge>();
}

namespace
{
std::vector<std::string> MethodNames(pravix::Class* klass)
{
    std::vector<std::string> names;
    for (const pravix::Method& method : klass->methods)
        names.push_back(method.name);
    return names;
}

const pravix::Method& MethodNamed(pravix::Class* klass, const char* name)
{
    for (const pravix::Method& method : klass->methods)
    {
        if (std::string(method.name) == name)
            return method;
    }
    throw std::string(name);
}
} // namespace

TEST(MessageDeclaration, DeclaredMessagesJoinTheTableInDeclarationOrderBeforeTheTableBody)
{
    EXPECT_EQ(MethodNames(messagetest::Receiver::StaticClass()),
              (std::vector<std::string>{".ctor", "Awake", "OnHit", "Score", "Tick", "Hidden", "NotAMessage"}));
    EXPECT_EQ(MethodNames(messagetest::Derived::StaticClass()), (std::vector<std::string>{".ctor", "Update"}));
}

TEST(MessageDeclaration, RegisteredMessagesInvokeTheDeclaredMethods)
{
    auto* receiver = pravix::NewObject<messagetest::Receiver>();
    pravix::Class* klass = messagetest::Receiver::StaticClass();
    const pravix::Method& onHit = MethodNamed(klass, "OnHit");
    ASSERT_EQ(onHit.parameters.size(), 1u);
    void* hitArgs[] = {receiver};
    onHit.invoker(onHit, receiver, hitArgs);
    EXPECT_EQ(receiver->lastSource, receiver);

    int32_t base = 41;
    void* scoreArgs[] = {&base};
    const pravix::Method& score = MethodNamed(klass, "Score");
    EXPECT_EQ(pravix::Unbox<int32_t>(score.invoker(score, receiver, scoreArgs)), 42);

    const pravix::Method& hidden = MethodNamed(klass, "Hidden");
    hidden.invoker(hidden, receiver, nullptr);
    const pravix::Method& tick = MethodNamed(klass, "Tick");
    auto* routine = dynamic_cast<pravix::Enumerator*>(tick.invoker(tick, receiver, nullptr));
    ASSERT_NE(routine, nullptr);
    routine->MoveNext();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnHit", "Hidden", "Tick"}));
}

TEST(MessageDeclaration, EachFormEntersItsNameAndFlags)
{
    struct Entry
    {
        std::string name;
        uint32_t flags;
    };
    const std::vector<Entry> expected = {
        {".ctor", pravix::kMethodConstructor},
        {"Read", pravix::kMethodVirtual},
        {"get_level", 0},
        {"set_level", 0},
        {"get_ready", pravix::kMethodVirtual},
        {"Twice", pravix::kMethodStatic},
        {"Clear", pravix::kMethodPrivate},
    };
    pravix::Class* klass = messagetest::Gauge::StaticClass();
    ASSERT_EQ(klass->methods.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        EXPECT_EQ(klass->methods[i].name, expected[i].name);
        EXPECT_EQ(klass->methods[i].flags, expected[i].flags) << expected[i].name;
    }
    pravix::Class* slots = messagetest::IGauge::StaticClass();
    ASSERT_EQ(MethodNames(slots), (std::vector<std::string>{"Read"}));
    EXPECT_EQ(slots->methods[0].flags, pravix::kMethodVirtual | pravix::kMethodAbstract);
}

TEST(MessageDeclaration, AccessorsAndSlotsInvokeTheDeclaredMethods)
{
    auto* gauge = pravix::NewObject<messagetest::Gauge>();
    pravix::Class* klass = messagetest::Gauge::StaticClass();
    int32_t level = 4;
    void* setArgs[] = {&level};
    const pravix::Method& setter = MethodNamed(klass, "set_level");
    setter.invoker(setter, gauge, setArgs);
    const pravix::Method& getter = MethodNamed(klass, "get_level");
    EXPECT_EQ(pravix::Unbox<int32_t>(getter.invoker(getter, gauge, nullptr)), 4);
    const pravix::Method& ready = MethodNamed(klass, "get_ready");
    EXPECT_TRUE(pravix::Unbox<bool>(ready.invoker(ready, gauge, nullptr)));

    // The interface's slot runs the implementing object's override.
    const pravix::Method& slot = MethodNamed(messagetest::IGauge::StaticClass(), "Read");
    EXPECT_EQ(pravix::Unbox<int32_t>(slot.invoker(slot, gauge, nullptr)), 40);

    int32_t value = 21;
    void* twiceArgs[] = {&value};
    const pravix::Method& twice = MethodNamed(klass, "Twice");
    EXPECT_EQ(pravix::Unbox<int32_t>(twice.invoker(twice, nullptr, twiceArgs)), 42);
    const pravix::Method& clear = MethodNamed(klass, "Clear");
    clear.invoker(clear, gauge, nullptr);
    EXPECT_EQ(gauge->level, 0);
}
