#include <gtest/gtest.h>

#include "Runtime/Camera/RenderLoops/MotionVectorRenderLoop.h"
#include "Runtime/Graphics/Renderer/RenderNodeQueue.h"

namespace
{
struct Side
{
    uint32_t sortingKey = 0;
    int16_t queue = 2000;
    float sortDistance = -4.0f;
    uint32_t batchKey = 3;
    int16_t canvasOrder = 0;
};

// Each case's first object draws first: it wins on the key named while the keys after it, alone, would
// put the other first.
TEST(MotionVectorOrder, EachKeyOutranksTheOnesAfterIt)
{
    const struct
    {
        const char* key;
        Side first, second;
    } cases[] = {
        {"sorting key", {1, 2400, -100.0f, 1, 0}, {2, 2000, -4.0f, 9, 5}},
        {"render queue", {0, 2000, -100.0f, 1, 0}, {0, 2400, -4.0f, 9, 5}},
        // -4 keeps its top byte below -100's; 1 has the lowest of the three.
        {"coarse distance", {0, 2000, -4.0f, 1, 0}, {0, 2000, -100.0f, 9, 5}},
        {"coarse distance of a positive value", {0, 2000, 1.0f, 1, 0}, {0, 2000, -4.0f, 9, 5}},
        // -4.5 and -4 share their top byte.
        {"batch key, larger first", {0, 2000, -4.5f, 9, 0}, {0, 2000, -4.0f, 3, 5}},
        {"distance, nearer first", {0, 2000, -4.0f, 3, 0}, {0, 2000, -4.5f, 3, 5}},
        {"canvas order, larger first", {0, 2000, -4.0f, 3, 5}, {0, 2000, -4.0f, 3, 1}},
        {"canvas order as unsigned", {0, 2000, -4.0f, 3, -1}, {0, 2000, -4.0f, 3, 5}},
        {"list order", {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        RenderNodeQueue nodes{kMemTempAlloc};
        nodes.nodes.resize_fill(2, RenderNode());
        RenderObjectRecord objects[2] = {};
        const Side* sides[2] = {&c.first, &c.second};
        for (int i = 0; i < 2; ++i)
        {
            nodes.nodes[i].sortingKey = sides[i]->sortingKey;
            nodes.nodes[i].canvasOrder = sides[i]->canvasOrder;
            objects[i].nodeIndex = i;
            objects[i].renderQueue = sides[i]->queue;
            objects[i].sortDistance = sides[i]->sortDistance;
            objects[i].batchKey = sides[i]->batchKey;
        }
        MotionVectorEntry entries[2] = {};
        entries[0].recordIndex = 0;
        entries[1].recordIndex = 1;
        const MotionVectorLess less{objects, &nodes};
        EXPECT_TRUE(less(entries[0], entries[1]));
        EXPECT_FALSE(less(entries[1], entries[0]));
    }
}
} // namespace
