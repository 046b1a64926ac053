#include <gtest/gtest.h>

#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/GameItem.h"
#include "managed/game/uitoolkit/interaction/KiteButtonColor.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"
#include "managed/game/world/ItemSlotView.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::Color;
using TessalyEngine::GameObject;

constexpr Color kFilled{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color kSelected{1.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kEmpty{0.5f, 0.0f, 0.0f, 1.0f};

class SlotViews : public ::testing::Test
{
protected:
    SlotViews() : root(pravix::NewObject<GameObject>(Str("Slots")))
    {
        ItemSlotView::Selected = nullptr;
        root->SetActive(false);
        root->AddComponent<KitePanel>();
    }
    ~SlotViews() override { ItemSlotView::Selected = nullptr; }

    ItemSlotView* Slot(const char* name)
    {
        GameObject* slot = New(name, root);
        slot->AddComponent<TessalyEngine::BoxCollider>();
        auto* view = slot->AddComponent<ItemSlotView>();
        view->Background = slot->AddComponent<KiteSprite>();
        slot->AddComponent<KiteButtonColor>()->target = slot;
        view->Icon = New("Icon", slot)->AddComponent<KiteSprite>();
        view->KindFrame = New("Frame", slot)->AddComponent<KiteSprite>();
        view->FilledColor = kFilled;
        view->SelectedColor = kSelected;
        view->EmptyColor = kEmpty;
        return view;
    }

    GameItem* Item(int32_t kindCode)
    {
        auto* item = New("Item", root)->AddComponent<GameItem>();
        item->category = kindCode;
        item->iconName = Str("Cap");
        return item;
    }

    static bool ColliderOn(ItemSlotView* slot) { return slot->GetComponent<TessalyEngine::Collider>()->GetEnabled(); }

    GameTestWorld world;
    GameObject* root;
};

TEST_F(SlotViews, OneSlotIsSelectedAtATimeAndTheOtherReturnsToItsFilledOrEmptyColour)
{
    ItemSlotView* a = Slot("A");
    ItemSlotView* b = Slot("B");
    root->SetActive(true);
    a->SetItem(Item(1));
    b->SetItem(nullptr);
    EXPECT_FALSE(ColliderOn(b)) << "an empty slot takes no touches";
    EXPECT_TRUE(ColliderOn(a));
    const Color kind = Item(1)->GetKindColor();
    EXPECT_TRUE(Color::Equal(a->KindFrame->GetColor(), Color(kind.r, kind.g, kind.b, 0.5f)));

    for (ItemSlotView* filledOrEmpty : {a, b})
    {
        ItemSlotView* other = filledOrEmpty == a ? b : a;
        filledOrEmpty->SetSelected(true);
        other->SetSelected(true);
        EXPECT_EQ(ItemSlotView::Selected.Get(), other);
        EXPECT_TRUE(Color::Equal(other->Background->GetColor(), kSelected));
        EXPECT_TRUE(Color::Equal(filledOrEmpty->Background->GetColor(), filledOrEmpty == a ? kFilled : kEmpty));
    }
    a->SetSelected(true);
    a->SetSelected(true);
    EXPECT_EQ(ItemSlotView::Selected.Get(), a) << "selecting again keeps it";
    EXPECT_TRUE(Color::Equal(a->Background->GetColor(), kSelected));
    a->SetSelected(false);
    EXPECT_EQ(ItemSlotView::Selected.Get(), a) << "a deselection leaves the static alone";
}

TEST_F(SlotViews, ADestroyedSelectedSlotCountsAsNone)
{
    ItemSlotView* a = Slot("A");
    ItemSlotView* b = Slot("B");
    root->SetActive(true);
    a->SetSelected(true);
    TessalyEngine::Object::DestroyImmediate(a->GetGameObject());
    b->SetSelected(true);
    EXPECT_EQ(ItemSlotView::Selected.Get(), b);
}
} // namespace
} // namespace Game
