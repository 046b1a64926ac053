#include <gtest/gtest.h>

#include <string>

#include "Runtime/Bindings/BindingsModule.h"
#include "Runtime/Bindings/tests/EngineApiTestSupport.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Transfer/RenamedFieldRegistry.h"
#include "managed/engine/Events/ScriptEvent.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
// A game's own event class: it inherits the event's stored listeners and their former name.
class DoorOpenedEvent : public TessalyEngine::ScriptEvent<>
{
    PRAVIX_OBJECT(DoorOpenedEvent, TessalyEngine::ScriptEvent<>)
public:
    DoorOpenedEvent() = default;
};

// A script with an event field of a generic event class, whose class record its own brings along.
class Door : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(Door, TessalyEngine::PravixBehaviour)
public:
    Door() = default;
    pravix::Ref<TessalyEngine::ScriptEvent<int32_t>> knocked;
};
} // namespace Game

PRAVIX_DEFINE_CLASS(Game::DoorOpenedEvent, TessalyEngine::ScriptEvent<>, "Game.dll", "Game", "DoorOpenedEvent") {}
PRAVIX_DEFINE_CLASS(Game::Door, TessalyEngine::PravixBehaviour, "Game.dll", "Game", "Door")
{
    c.Field("knocked", &Game::Door::knocked);
}

namespace
{
class FormerFieldNames : public EngineApiTest
{
};

std::string OldNames(const char* typeName, const char* fieldName)
{
    const RenamedFieldRegistry::OldNameSet* names = FindRenamedFieldSet(GetRenamedFieldRegistry(), typeName, fieldName);
    std::string text;
    for (size_t i = 0; names != nullptr && i < names->size(); i++)
        text += (*names)[i] + " ";
    return text;
}
} // namespace

// Once the managed images are open (the scripting manager's set-up), data stored under the listeners'
// former field names reads into their fields: the serialization finds the old names by class and field.
TEST_F(FormerFieldNames, StoredListenerFieldsAnswerToTheirFormerNamesInEveryClassThatHasThem)
{
    ASSERT_NE(nullptr, GetRenamedFieldRegistry());
    RegisterBindingsModule();
    m_Scripting->AwakeAfterLoad(kDidLoadFromCode);
    struct Case
    {
        const char* typeName;
        const char* fieldName;
        const char* oldNames;
    };
    const Case cases[] = {
        {"CallArguments", "m_ObjectArg", "objectArgument "},
        {"CallArguments", "m_ObjectArgTypeName", "objectArgumentAssemblyTypeName "},
        {"CallArguments", "m_IntArg", "intArgument "},
        {"CallArguments", "m_FloatArg", "floatArgument "},
        {"CallArguments", "m_StringArg", "stringArgument "},
        {"CallArguments", "m_BoolArg", ""},
        {"StoredCall", "m_TargetObject", "instance "},
        {"StoredCall", "m_Method", "methodName "},
        {"StoredCall", "m_ListenerMode", "mode "},
        {"StoredCall", "m_Args", "arguments "},
        {"StoredCall", "m_State", "enabled m_Enabled "},
        {"StoredCallGroup", "m_Entries", "m_Listeners "},
        {"ScriptEvent`1", "m_StoredListeners", "m_PersistentListeners "},
        {"DoorOpenedEvent", "m_StoredListeners", "m_PersistentListeners "},
    };
    for (const Case& row : cases)
        EXPECT_EQ(row.oldNames, OldNames(row.typeName, row.fieldName)) << row.typeName << "." << row.fieldName;
}
