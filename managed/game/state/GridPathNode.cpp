#include "managed/game/state/GridPathNode.h"

// For std::hash<float>: every header that declares std::hash gives it for the arithmetic types, and
// this is the smallest of them.
#include <optional>

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/game/core/GameClass.h"

GAME_CLASS(GridPathNode, pravix::Object) {}

namespace Game
{
bool GridPathNode::Equals(pravix::Object* other)
{
    auto* node = pravix::As<GridPathNode>(other);
    return node != nullptr && node->total == total;
}

int32_t GridPathNode::GetHashCode()
{
    // Equal totals give equal hashes, as Equals needs; 0 and -0 are equal and hash alike.
    return static_cast<int32_t>(std::hash<float>{}(total == 0.0f ? 0.0f : total));
}

int32_t GridPathNode::CompareTo(GridPathNode* other)
{
    if (other == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    if (Equals(other))
        return 0;
    return total > other->total ? 1 : -1;
}
} // namespace Game
