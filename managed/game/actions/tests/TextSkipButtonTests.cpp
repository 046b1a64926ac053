#include <gtest/gtest.h>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/Collider.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/actions/TextSkipButton.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/AdvanceController.h"
#include "managed/game/screens/TextSkipMark.h"

namespace Game
{
namespace
{
using pravix::Str;
using TessalyEngine::GameObject;

class TextSkip : public ::testing::Test
{
protected:
    TextSkip()
    {
        auto* holder = pravix::NewObject<GameObject>(Str("Skip"));
        collider = holder->AddComponent<TessalyEngine::BoxCollider>();
        button = holder->AddComponent<TextSkipButton>();
        mark = pravix::NewObject<GameObject>(Str("Page"))->AddComponent<TextSkipMark>();
        auto* text = pravix::NewObject<GameObject>(Str("Text"));
        text->GetTransform()->SetParent(mark->GetTransform());
        AdvanceController::Instance()->currentText = text;
    }

    GameTestWorld world;
    TessalyEngine::Collider* collider = nullptr;
    TextSkipButton* button = nullptr;
    TextSkipMark* mark = nullptr;
};

TEST_F(TextSkip, TheFirstClickAsksToGoOnTheSecondToSkipAndMarksTheText)
{
    AdvanceController* controller = AdvanceController::Instance();
    collider->SetEnabled(false);
    button->OnClick();
    EXPECT_FALSE(controller->advanceRequested) << "a disabled collider ignores the click";

    collider->SetEnabled(true);
    button->OnClick();
    EXPECT_TRUE(controller->advanceRequested);
    EXPECT_FALSE(controller->skipRequested);
    EXPECT_FALSE(mark->mark);
    button->OnClick();
    EXPECT_TRUE(controller->skipRequested);
    EXPECT_TRUE(mark->mark);
}
} // namespace
} // namespace Game
