#include "managed/game/services/ColourTables.h"

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"

namespace Game
{
namespace
{
constexpr TessalyEngine::Color kMemberColours[ColourTables::kMemberColourCount] = {
    {0.84f, 0.17f, 0.13f}, {0.96f, 0.32f, 0.72f}, {1.0f, 0.73f, 0.89f}, {0.9f, 0.9f, 0.9f},    {0.92f, 0.8f, 0.12f},
    {0.53f, 0.64f, 0.7f},  {0.92f, 0.54f, 0.07f}, {0.56f, 0.3f, 0.12f}, {0.28f, 0.28f, 0.28f}, {0.07f, 0.7f, 0.07f},
    {0.05f, 0.75f, 0.6f},  {0.15f, 0.83f, 0.94f}, {0.25f, 0.5f, 0.85f}, {0.65f, 0.21f, 0.78f},
};
constexpr TessalyEngine::Color kItemCategoryColours[ColourTables::kItemCategoryCount] = {
    {0.8f, 0.8f, 0.8f},   {0.0f, 0.7f, 0.31f},  {0.07f, 0.4f, 1.0f},
    {0.85f, 0.0f, 0.78f}, {1.0f, 0.76f, 0.07f}, {0.1f, 0.1f, 0.1f},
};
} // namespace

TessalyEngine::Color ColourTables::MemberColour(int32_t index)
{
    if (index < 0 || index >= kMemberColourCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return kMemberColours[index];
}

TessalyEngine::Color ColourTables::ItemCategoryColour(int32_t category)
{
    if (category < 0 || category >= kItemCategoryCount)
        pravix::Throw(pravix::NewObject<pravix::IndexOutOfRangeException>());
    return kItemCategoryColours[category];
}
} // namespace Game
