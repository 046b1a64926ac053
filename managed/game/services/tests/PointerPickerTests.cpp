#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/screens/tests/ScreenTestObjects.h"
#include "managed/game/services/MessageButton.h"
#include "managed/game/services/PointerPicker.h"
#include "managed/game/services/tests/ServicesTestWorld.h"
#include "managed/game/uitoolkit/widgets/KiteSprite.h"

namespace Game
{
// Notes the hover and press messages its object hears.
class LeaveListener : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(LeaveListener, TessalyEngine::PravixBehaviour)
public:
    LeaveListener() = default;

    PRAVIX_MESSAGE(void, OnHover, bool over) { Heard().push_back(over ? "hover true" : "hover false"); }
    PRAVIX_MESSAGE(void, OnPress, bool pressed) { Heard().push_back(pressed ? "press true" : "press false"); }

    static std::vector<std::string>& Heard()
    {
        static std::vector<std::string> heard;
        return heard;
    }
};
} // namespace Game

GAME_CLASS(LeaveListener, TessalyEngine::PravixBehaviour) {}

namespace Game
{
namespace
{
using PointerPickerFrames = ServicesTest;

// A waiting turn after a tap on a button that has gone: the pointer rests over nothing and every frame tells the
// last hovered button that it left, without a managed object made for it.
TEST_F(PointerPickerFrames, APointerOverNothingTellsTheLastHoveredButtonItLeftEachFrameMakingNoObject)
{
    // The pointer stands two levels below the camera that draws it.
    TessalyEngine::GameObject* camera = MakeInterfaceCamera();
    PointerPicker* picker = Make<PointerPicker>("Pointer", camera->GetTransform()->GetChild(0)->GetGameObject());
    picker->PointerSprite = Make<KiteSprite>("Pointer Sprite");
    TessalyEngine::GameObject* button = New("Skip");
    button->AddComponent<LeaveListener>();
    picker->LastHoverTarget = button->AddComponent<MessageButton>();
    picker->Update();
    for (int frame = 0; frame < 3; frame++)
    {
        LeaveListener::Heard().clear();
        const uint64_t before = pravix::ThreadAllocationCount();
        picker->Update();
        EXPECT_EQ(pravix::ThreadAllocationCount(), before) << "frame " << frame;
        EXPECT_EQ(LeaveListener::Heard(), (std::vector<std::string>{"hover false", "press false"}))
            << "frame " << frame;
    }
}
} // namespace
} // namespace Game
