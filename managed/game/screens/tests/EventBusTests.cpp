#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "Runtime/Testing/LoggedLineCheck.h"
#include "managed/engine/Object.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/EventBus.h"
#include "managed/game/services/GameEventRecords.h"

namespace Game
{
// Notes every record it receives, in the order of delivery across all listeners.
class RecordingListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(RecordingListener, TessalyEngine::PravixBehaviour)
public:
    RecordingListener() = default;

    PRAVIX_MESSAGE(void, OnActionItem, GameEvtActionItem* record)
    {
        Deliveries().push_back(tag);
        lastRecord = record;
    }
    PRAVIX_MESSAGE(void, OnActionBegin, GameEvtActionBegin* record)
    {
        Deliveries().push_back(tag);
        lastRecord = record;
        if (throws)
            pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>(pravix::Str("listener failed")));
    }

    static std::vector<int>& Deliveries()
    {
        static std::vector<int> deliveries;
        return deliveries;
    }

    int tag = 0;
    bool throws = false;
    pravix::Ref<GameEvent> lastRecord;
};
} // namespace Game

GAME_CLASS(RecordingListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

class EventBusTest : public ::testing::Test
{
protected:
    GameTestWorld world;

    EventBusTest() { RecordingListener::Deliveries().clear(); }
    ~EventBusTest() override
    {
        for (GameObject* listener : made)
        {
            EventBus::RemoveListener(GameEvent::ActionItemKey(), listener);
            EventBus::RemoveListener(GameEvent::ActionBeginKey(), listener);
            if (TessalyEngine::Object::IsAlive(listener))
                TessalyEngine::Object::DestroyImmediate(listener);
        }
    }

    RecordingListener* Listener(int tag)
    {
        GameObject* object = pravix::NewObject<GameObject>(pravix::Str("listener"));
        made.push_back(object);
        auto* listener = object->AddComponent<RecordingListener>();
        listener->tag = tag;
        return listener;
    }

    // Plain pointers suffice: the engine keeps its live game objects reachable.
    std::vector<GameObject*> made;
};

TEST_F(EventBusTest, RecordsReachEachListenerOnceInOrderAndSkipTheDestroyed)
{
    RecordingListener* first = Listener(1);
    RecordingListener* gone = Listener(2);
    RecordingListener* last = Listener(3);
    for (RecordingListener* l : {first, gone, last, first})
        EventBus::AddListener(GameEvent::ActionItemKey(), l->GetGameObject());
    EventBus::RemoveListener(GameEvent::ActionItemKey(), pravix::NewObject<GameObject>(pravix::Str("stranger")));
    TessalyEngine::Object::DestroyImmediate(gone->GetGameObject());

    pravix::Ref<pravix::Object> item = pravix::New<pravix::Object>();
    auto record = pravix::New<GameEvtActionItem>(item.Get());
    // Delivered before the constructor returned.
    EXPECT_EQ(RecordingListener::Deliveries(), (std::vector<int>{1, 3}));
    EXPECT_EQ(last->lastRecord.Get(), record.Get());
    EXPECT_EQ(static_cast<GameEvtActionItem*>(last->lastRecord.Get())->Item.Get(), item.Get());
    EXPECT_EQ(record->MethodName->View(), u"OnActionItem");
    EXPECT_EQ(record->Key->View(), GameEvent::ActionItemKey()->View());
}

TEST_F(EventBusTest, AKeyNobodyListensToDeliversNothing)
{
    EventBus::AddListener(GameEvent::ActionItemKey(), Listener(1)->GetGameObject());
    pravix::New<GameEvtActionBegin>(nullptr);
    pravix::New<GameEvtUnitMoved>(nullptr, 2);
    EXPECT_TRUE(RecordingListener::Deliveries().empty());
}

TEST_F(EventBusTest, AThrowingListenerIsLoggedAndTheOthersStillReceive)
{
    RecordingListener* failing = Listener(1);
    failing->throws = true;
    RecordingListener* later = Listener(2);
    EventBus::AddListener(GameEvent::ActionBeginKey(), failing->GetGameObject());
    EventBus::AddListener(GameEvent::ActionBeginKey(), later->GetGameObject());
    ExpectLoggedLine("InvalidOperationException: listener failed");
    EXPECT_NO_THROW(pravix::New<GameEvtActionBegin>(nullptr));
    EXPECT_EQ(RecordingListener::Deliveries(), (std::vector<int>{1, 2}));
}

TEST_F(EventBusTest, MethodNamesDropTheFamilyPrefix)
{
    struct Case
    {
        pravix::Ref<GameEvent> record;
        const char16_t* method;
    };
    for (const Case& c : {Case{pravix::New<GameEvtUnitStateOn>(nullptr), u"OnUnitStateOn"},
                          Case{pravix::New<GameEvtResolveTarget>(nullptr, 4, nullptr), u"OnResolveTarget"},
                          Case{pravix::New<GameEvtResolvePair>(nullptr, nullptr), u"OnResolvePair"}})
        EXPECT_EQ(c.record->MethodName->View(), c.method);
}
} // namespace
} // namespace Game
