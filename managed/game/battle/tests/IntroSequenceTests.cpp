#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/engine/Transform.h"
#include "managed/game/battle/IntroSequence.h"
#include "managed/game/core/tests/support/GameTestWorld.h"

namespace Game
{
namespace
{
using TessalyEngine::GameObject;

// Which of the six objects are active, as "0" and "1" from O0 to O5.
std::string States(const std::vector<GameObject*>& objects)
{
    std::string states;
    for (GameObject* object : objects)
        states += object->GetActiveSelf() ? '1' : '0';
    return states;
}

// The objects switch at 0.5, 2.5, 3.0, 3.2, 3.7 and 4.4 s (the move at 4.0 s); without music playing
// the sequence ends on the empty music name, with no music object made.
TEST(IntroSequenceTest, TheObjectsSwitchAtTheirTimesAndTheRoutineEnds)
{
    GameTestWorld world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 6; i++)
        objects.push_back(pravix::NewObject<GameObject>(pravix::Str(("O" + std::to_string(i)).c_str())));
    IntroSequence* intro = pravix::NewObject<GameObject>(pravix::Str("Intro"))->AddComponent<IntroSequence>();
    intro->object0 = objects[0];
    intro->object1 = objects[1];
    intro->object2 = objects[2];
    intro->object3 = objects[3];
    intro->object4 = objects[4];
    intro->object5 = objects[5];
    world.Step();
    const int32_t start = world.FramesRun();
    struct Mark
    {
        double seconds;
        const char* before;
        const char* after;
    };
    const Mark marks[] = {{0.5, "111111", "100000"}, {2.5, "100000", "100001"}, {3.0, "100001", "010001"},
                          {3.2, "010001", "001001"}, {3.7, "001001", "001101"}, {4.4, "001101", "001111"}};
    for (const Mark& mark : marks)
    {
        SCOPED_TRACE(mark.seconds);
        const auto frame = [&](double seconds)
        { return start + static_cast<int32_t>(seconds * GameTestWorld::kFramesPerSecond + 0.5); };
        world.Step(frame(mark.seconds - 0.04) - world.FramesRun());
        EXPECT_EQ(States(objects), mark.before);
        world.Step(frame(mark.seconds + 0.06) - world.FramesRun());
        EXPECT_EQ(States(objects), mark.after);
    }
    EXPECT_LT(objects[2]->GetTransform()->GetLocalPosition().y, 0.0f) << "O2 moved down from 4.0 s";
    world.Step(2);
    EXPECT_EQ(intro->savedMusicName->ToUTF8(), "");
    for (const std::string& waiting : GameTestWorld::WaitingCoroutines())
        EXPECT_EQ(waiting.find("IntroSequence"), std::string::npos) << waiting;
}
} // namespace
} // namespace Game
