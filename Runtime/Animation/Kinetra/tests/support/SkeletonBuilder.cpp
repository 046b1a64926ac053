#include "Runtime/Animation/Kinetra/tests/support/SkeletonBuilder.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace kinetratests
{
using kinetra::skeleton::JointAxes;
using kinetra::skeleton::Skeleton;
using kinetra::skeleton::SkeletonNode;

namespace
{
size_t Align(size_t offset, size_t alignment)
{
    return (offset + alignment - 1) / alignment * alignment;
}
} // namespace

void FreeBlock::operator()(void* block) const
{
    std::free(block);
}

SkeletonBlob BuildSkeleton(const SkeletonDescription& description)
{
    const uint32_t count = static_cast<uint32_t>(description.parents.size());
    const uint32_t axesCount = static_cast<uint32_t>(description.axes.size());
    const size_t nodesAt = Align(sizeof(Skeleton), 8);
    const size_t idsAt = Align(nodesAt + sizeof(SkeletonNode) * count, 4);
    const size_t axesAt = Align(idsAt + sizeof(uint32_t) * count, 16);
    const size_t size = Align(axesAt + sizeof(JointAxes) * axesCount, 16);
    char* block = static_cast<char*>(std::aligned_alloc(16, size));
    std::memset(block, 0, size);

    Skeleton* skeleton = new (block) Skeleton();
    auto* nodes = reinterpret_cast<SkeletonNode*>(block + nodesAt);
    auto* ids = reinterpret_cast<uint32_t*>(block + idsAt);
    auto* axes = reinterpret_cast<JointAxes*>(block + axesAt);
    for (uint32_t i = 0; i < count; ++i)
    {
        nodes[i].m_ParentId = description.parents[i];
        nodes[i].m_AxesId = description.axesIds.empty() ? -1 : description.axesIds[i];
        ids[i] = description.ids.empty() ? 1000 + i : description.ids[i];
    }
    for (uint32_t i = 0; i < axesCount; ++i)
        new (axes + i) JointAxes(description.axes[i]);
    skeleton->m_Count = count;
    skeleton->m_Node.Set(count == 0 ? nullptr : nodes);
    skeleton->m_ID.Set(count == 0 ? nullptr : ids);
    skeleton->m_AxesCount = axesCount;
    skeleton->m_AxesArray.Set(axesCount == 0 ? nullptr : axes);
    return SkeletonBlob(skeleton);
}

SkeletonBlob BuildSkeleton(const std::vector<int32_t>& parents, const std::vector<uint32_t>& ids)
{
    SkeletonDescription description;
    description.parents = parents;
    description.ids = ids;
    return BuildSkeleton(description);
}
} // namespace kinetratests
