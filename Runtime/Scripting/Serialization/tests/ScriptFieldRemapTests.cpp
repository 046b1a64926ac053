#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/GameCode/ObjectCloning.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/Serialization/tests/ScriptFieldTestSupport.h"
#include "Runtime/Transfer/PPtrRemapVisitor.h"

namespace
{
using ScriptFieldRemapping = ScriptFieldTest;

// Maps one instance ID to another and counts its calls.
class SwapFunctor : public GenerateIDFunctor
{
public:
    SwapFunctor(int32_t from, int32_t to) : m_From(from), m_To(to) {}
    int32_t GenerateInstanceID(int32_t oldInstanceID, uint32_t) override
    {
        calls++;
        return oldInstanceID == m_From ? m_To : oldInstanceID;
    }
    int calls = 0;

private:
    int32_t m_From;
    int32_t m_To;
};

TEST_F(ScriptFieldRemapping, ReferencesTakeTheFunctorsAnswerOnlyWhenItIsWrittenBack)
{
    ExpectWideFieldRefused();
    GameObject& first = NewGameObject("First");
    GameObject& second = NewGameObject("Second");
    for (bool writeBack : {false, true})
    {
        SCOPED_TRACE(writeBack);
        PravixBehaviour& behaviour = NewScriptBehaviour("Inventory");
        Game::Inventory& script = Script<Game::Inventory>(behaviour);
        script.target = static_cast<fakeapi::Transform*>(GetOrCreateManagedWrapper(first.FindTransform()));
        SwapFunctor functor(first.FindTransform()->GetInstanceID(), second.FindTransform()->GetInstanceID());
        PPtrRemapVisitor visitor(functor, writeBack);
        behaviour.TransferRemapPPtrs(visitor);
        Object* expected = writeBack ? second.FindTransform() : first.FindTransform();
        EXPECT_EQ(GetOrCreateManagedWrapper(expected), script.target.Get());
        // The null array of references becomes an empty one only when written back.
        EXPECT_EQ(writeBack, script.targets.Get() != nullptr);
        // The component's own references and the script's one field.
        EXPECT_GE(functor.calls, 2);
    }
}

TEST_F(ScriptFieldRemapping, AScriptWithoutReferenceFieldsShowsTheFunctorNothing)
{
    PravixBehaviour& plain = NewScriptBehaviour("Numbers");
    PravixBehaviour& mover = NewScriptBehaviour("Mover");
    SwapFunctor plainCalls(0, 0);
    SwapFunctor moverCalls(0, 0);
    PPtrRemapVisitor plainVisitor(plainCalls, true);
    PPtrRemapVisitor moverVisitor(moverCalls, true);
    plain.TransferRemapPPtrs(plainVisitor);
    mover.TransferRemapPPtrs(moverVisitor);
    EXPECT_EQ(moverCalls.calls, plainCalls.calls);
}

TEST_F(ScriptFieldRemapping, AClonedPrefabsScriptPointsAtTheClonesOwnParts)
{
    ExpectWideFieldRefused();
    GameObject& prefab = NewGameObject("Prefab");
    PravixBehaviour& behaviour = AddBehaviour(prefab);
    PravixBehaviour& scripted = NewScriptBehaviour("Inventory");
    behaviour.SetScript(scripted.GetScriptInstanceID(), nullptr);
    Game::Inventory& script = Script<Game::Inventory>(behaviour);
    auto* transform = static_cast<fakeapi::Transform*>(GetOrCreateManagedWrapper(prefab.FindTransform()));
    script.target = transform;
    script.targets = pravix::Array<pravix::Ref<fakeapi::Transform>>::New(2);
    script.targets->Data()[1] = transform;
    script.counts = pravix::Array<int32_t>::New(1);
    script.counts->Data()[0] = 31;

    Object* copy = CloneObject(prefab);
    ASSERT_NE(nullptr, copy);
    Keep(copy);
    GameObject& clone = static_cast<GameObject&>(*copy);
    PravixBehaviour* cloned = nullptr;
    for (size_t i = 0; i < clone.GetComponentCount(); i++)
    {
        if (clone.GetComponentAtIndex(i).IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
            cloned = static_cast<PravixBehaviour*>(&clone.GetComponentAtIndex(i));
    }
    ASSERT_NE(nullptr, cloned);
    ASSERT_NE(&behaviour, cloned);
    Game::Inventory& copied = Script<Game::Inventory>(*cloned);
    ManagedObjectPtr cloneTransform = GetOrCreateManagedWrapper(clone.FindTransform());
    EXPECT_EQ(cloneTransform, copied.target.Get());
    ASSERT_TRUE(copied.targets);
    EXPECT_EQ(nullptr, copied.targets->Data()[0].Get());
    EXPECT_EQ(cloneTransform, copied.targets->Data()[1].Get());
    ASSERT_TRUE(copied.counts);
    EXPECT_EQ(31, copied.counts->Data()[0]);
    // The prefab keeps its own.
    EXPECT_EQ(transform, script.target.Get());
}

TEST_F(ScriptFieldRemapping, AClonedScriptPointsAtTheClonesOwnScriptsWhicheverIsCopiedFirst)
{
    GameObject& prefab = NewGameObject("Prefab");
    PravixBehaviour& first = AddBehaviour(prefab);
    PravixBehaviour& second = AddBehaviour(prefab);
    const int32_t numbers = NewScriptBehaviour("Numbers").GetScriptInstanceID();
    first.SetScript(numbers, nullptr);
    second.SetScript(numbers, nullptr);
    // Made last, the holder has the lowest instance ID: the copy order is by instance ID.
    PravixBehaviour& holder = AddBehaviour(prefab);
    holder.SetScript(NewScriptBehaviour("Squad").GetScriptInstanceID(), nullptr);
    ASSERT_LT(holder.GetInstanceID(), first.GetInstanceID());
    Script<Game::Numbers>(first).after = 1;
    Script<Game::Numbers>(second).after = 2;
    Game::Squad& squad = Script<Game::Squad>(holder);
    squad.leader = &Script<Game::Numbers>(second);
    squad.members = pravix::Array<pravix::Ref<Game::Numbers>>::New(2);
    squad.members->Data()[0] = &Script<Game::Numbers>(first);
    squad.members->Data()[1] = &Script<Game::Numbers>(second);

    Object* copy = CloneObject(prefab);
    ASSERT_NE(nullptr, copy);
    Keep(copy);
    GameObject& clone = static_cast<GameObject&>(*copy);
    std::vector<PravixBehaviour*> cloned;
    for (size_t i = 0; i < clone.GetComponentCount(); i++)
    {
        if (clone.GetComponentAtIndex(i).IsDerivedFrom(*PravixBehaviour::GetStaticTypeRecord()))
            cloned.push_back(static_cast<PravixBehaviour*>(&clone.GetComponentAtIndex(i)));
    }
    ASSERT_EQ(3u, cloned.size());
    Game::Squad& copied = Script<Game::Squad>(*cloned[2]);
    EXPECT_EQ(&Script<Game::Numbers>(*cloned[1]), copied.leader.Get());
    ASSERT_TRUE(copied.members);
    ASSERT_EQ(2u, copied.members->Length());
    EXPECT_EQ(&Script<Game::Numbers>(*cloned[0]), copied.members->Data()[0].Get());
    EXPECT_EQ(&Script<Game::Numbers>(*cloned[1]), copied.members->Data()[1].Get());
    EXPECT_EQ(2, copied.leader->after);
}
} // namespace
