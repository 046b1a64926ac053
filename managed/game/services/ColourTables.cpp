#include "managed/game/services/ColourTables.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

namespace Game
{
namespace
{
constexpr TessalyEngine::Color kItemCategoryColours[ColourTables::kItemCategoryCount] = {
    {0.8f, 0.8f, 0.8f},   {0.0f, 0.7f, 0.31f},  {0.07f, 0.4f, 1.0f},
    {0.85f, 0.0f, 0.78f}, {1.0f, 0.76f, 0.07f}, {0.1f, 0.1f, 0.1f},
};
} // namespace

TessalyEngine::Color ColourTables::ItemCategoryColour(int32_t category)
{
    if (category < 0 || category >= kItemCategoryCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return kItemCategoryColours[category];
}
} // namespace Game
