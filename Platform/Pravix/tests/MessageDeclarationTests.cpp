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
} // namespace messagetest

PRAVIX_DEFINE_CLASS(messagetest::Receiver, pravix::Object, "PravixTests.dll", "MessageTest", "Receiver")
{
    c.Method("NotAMessage", &messagetest::Receiver::NotAMessage);
}
PRAVIX_DEFINE_CLASS(messagetest::Derived, messagetest::Receiver, "PravixTests.dll", "MessageTest", "Derived") {}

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
