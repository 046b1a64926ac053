#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "Runtime/Testing/LogCapture.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/GameDataStore.h"
#include "managed/game/services/LanguageManager.h"
#include "managed/game/state/ActionResolver.h"
#include "managed/game/state/GameContentLists.h"
#include "managed/game/state/GridUnit.h"

namespace Game
{
namespace
{
std::vector<std::string> Texts(pravix::List<pravix::Ref<pravix::String>>* list)
{
    std::vector<std::string> texts;
    for (int32_t i = 0; i < list->Count(); i++)
        texts.push_back((*list)[i]->ToUTF8());
    return texts;
}

class ContentLists : public ::testing::Test
{
protected:
    GridUnit* Spawned(const char* name, int32_t contentIndex)
    {
        auto* object = pravix::NewObject<TessalyEngine::GameObject>(pravix::Str(name));
        object->AddComponent<ActionResolver>();
        GridUnit* unit = object->AddComponent<GridUnit>();
        unit->contentIndex = contentIndex;
        GameContentLists::Instance()->markedUnits->Add(unit);
        return unit;
    }

    GameTestWorld world;
};

TEST_F(ContentLists, ListsComeFromTheTablesUpToTheMarker)
{
    LanguageManager::SetLanguageByName(pravix::Str("fr"));
    GameContentLists* lists = GameContentLists::Instance();
    // An empty first text is an entry; a flag column reads "off" in any case to clear the flag.
    EXPECT_EQ(Texts(lists->unitNames), (std::vector<std::string>{"", "Wolf", "Golem", "Bat"}));
    EXPECT_EQ(lists->flaggedIndices->Count(), 2);
    EXPECT_EQ((*lists->flaggedIndices)[0], 2);
    EXPECT_EQ((*lists->flaggedIndices)[1], 3);
    ASSERT_EQ(lists->secondNames->Count(), 18);
    EXPECT_EQ((*lists->secondNames)[14]->ToUTF8(), "Archer");
    // Back in the player's language (none saved: English).
    EXPECT_EQ(LanguageManager::GetLanguage(), LanguageId::English);
}

TEST_F(ContentLists, TheStoredModeSwapsTwoSecondNamesOnce)
{
    struct Case
    {
        int32_t mode;
        const char* at14;
        const char* at16;
        const char* at17;
    };
    for (const Case& c : {Case{1, "Bard", "Scribe", "Archer"}, Case{2, "Scribe", "Archer", "Bard"},
                          Case{3, "Archer", "Scribe", "Bard"}})
    {
        GameDataStore::Instance()->SetInt(GameContentLists::SwapModeKey(), c.mode);
        TessalyEngine::Object::DestroyImmediate(GameContentLists::Instance()->GetGameObject());
        GameContentLists* lists = GameContentLists::Instance();
        EXPECT_EQ((*lists->secondNames)[14]->ToUTF8(), c.at14) << c.mode;
        EXPECT_EQ((*lists->secondNames)[16]->ToUTF8(), c.at16) << c.mode;
        EXPECT_EQ((*lists->secondNames)[17]->ToUTF8(), c.at17) << c.mode;
        // Asking again reads nothing again.
        GameContentLists::Instance();
        EXPECT_EQ((*lists->secondNames)[14]->ToUTF8(), c.at14) << c.mode;
        EXPECT_EQ(lists->secondNames->Count(), 18);
    }
}

TEST_F(ContentLists, PicksAmongTheSpawnedUnits)
{
    GridUnit* first = Spawned("Wolf", 1);
    GridUnit* second = Spawned("Bat", 3);
    Spawned("Wolf", 1);
    EXPECT_EQ(GameContentLists::Instance()->GetLastSpawned()->contentIndex, 1);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawnedByKind(3), second);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawnedByKind(2), nullptr);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawnedByName(pravix::Str("Bat")), second);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawnedByName(pravix::Str("Golem")), nullptr);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawned(first), first);
    EXPECT_EQ(GameContentLists::Instance()->PickSpawnedByKind(1)->contentIndex, 1);
    EXPECT_TRUE(GameContentLists::IsFlagOff(pravix::Str("oFf")));
    EXPECT_FALSE(GameContentLists::IsFlagOff(pravix::Str("")));
}
} // namespace
} // namespace Game
