#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/services/PointerPicker.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

class FocusListTest : public ::testing::Test
{
protected:
    GameTestWorld world;

    FocusListTest() { Reset(); }
    ~FocusListTest() override { Reset(); }
    static void Reset()
    {
        PointerPicker::FocusList = nullptr;
        PointerPicker::FocusClaimed = false;
        PointerPicker::MenuSelectionActive = false;
    }
};

TEST_F(FocusListTest, TheNewestScreenHoldsTheFocusAndAReturningOneKeepsItsPlace)
{
    GameObject* menu = pravix::NewObject<GameObject>(pravix::Str("menu"));
    GameObject* panel = pravix::NewObject<GameObject>(pravix::Str("panel"));
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
    PointerPicker::PushFocus(menu);
    PointerPicker::PushFocus(panel);
    EXPECT_EQ(PointerPicker::GetFocus(), panel);
    PointerPicker::PushFocus(menu);
    EXPECT_EQ(PointerPicker::GetFocus(), panel);
    EXPECT_EQ(PointerPicker::FocusList->Count(), 2);
    PointerPicker::RemoveFocus(panel);
    EXPECT_EQ(PointerPicker::GetFocus(), menu);
    PointerPicker::RemoveFocus(panel);
    PointerPicker::RemoveFocus(menu);
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
    TessalyEngine::Object::DestroyImmediate(menu);
    TessalyEngine::Object::DestroyImmediate(panel);
}

TEST_F(FocusListTest, DestroyedScreensLeaveAtTheDropAndAnEmptyListClearsTheFlags)
{
    GameObject* kept = pravix::NewObject<GameObject>(pravix::Str("kept"));
    GameObject* gone = pravix::NewObject<GameObject>(pravix::Str("gone"));
    PointerPicker::PushFocus(kept);
    PointerPicker::PushFocus(gone);
    TessalyEngine::Object::DestroyImmediate(gone);
    PointerPicker::FocusClaimed = true;
    PointerPicker::DropDestroyedFocusEntries();
    EXPECT_EQ(PointerPicker::FocusList->Count(), 1);
    EXPECT_EQ(PointerPicker::GetFocus(), kept);
    EXPECT_TRUE(PointerPicker::FocusClaimed) << "a screen still wants the focus";

    TessalyEngine::Object::DestroyImmediate(kept);
    PointerPicker::MenuSelectionActive = true;
    PointerPicker::DropDestroyedFocusEntries();
    EXPECT_EQ(PointerPicker::GetFocus(), nullptr);
    EXPECT_FALSE(PointerPicker::FocusClaimed);
    EXPECT_FALSE(PointerPicker::MenuSelectionActive);

    Reset();
    PointerPicker::FocusClaimed = true;
    PointerPicker::DropDestroyedFocusEntries();
    EXPECT_FALSE(PointerPicker::FocusClaimed);
}
} // namespace
} // namespace Game
