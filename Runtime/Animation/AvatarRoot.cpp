#include "Runtime/Animation/AvatarRoot.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr uint32_t kInitialState = 0xFFFFFFFFu;

uint32_t Continue(uint32_t state, const Transform& child)
{
    if (state != kInitialState)
        state = UpdateCRC32(state, "/", 1);
    const char* name = child.GetGameObject().GetName();
    return UpdateCRC32(state, name, std::strlen(name));
}

void CollectPreOrder(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (size_t i = 0; i < transform.GetChildrenCount(); ++i)
        CollectPreOrder(transform.GetChild(i), out);
}

// Matches the nodes below node n to the children of t, each node's search starting after the children
// matched so far and wrapping round once.
int MatchSkeletonBelow(const kinetra::skeleton::Skeleton& skeleton, Transform& t, int32_t n, uint32_t state)
{
    int score = 0;
    size_t matched = 0;
    const size_t children = t.GetChildrenCount();
    for (uint32_t j = static_cast<uint32_t>(n) + 1; j < skeleton.m_Count; ++j)
    {
        if (skeleton.m_Node[j].m_ParentId != n || children == 0)
            continue;
        for (size_t k = 0; k < children; ++k)
        {
            Transform& child = t.GetChild((matched + k) % children);
            const uint32_t childState = Continue(state, child);
            if (~childState != skeleton.m_ID[j])
                continue;
            ++matched;
            score += 1 + MatchSkeletonBelow(skeleton, child, static_cast<int32_t>(j), childState);
            break;
        }
    }
    return score;
}

int MatchChildNames(Transform& t, std::span<const uint32_t> nameHashes)
{
    int score = 0;
    for (size_t c = 0; c < t.GetChildrenCount(); ++c)
    {
        const uint32_t hash = ~Continue(kInitialState, t.GetChild(c));
        for (uint32_t id : nameHashes)
            score += id == hash ? 1 : 0;
    }
    return score;
}
} // namespace

Transform* FindBestMatchingRoot(const kinetra::skeleton::Skeleton& skeleton, std::span<const uint32_t> nameHashes,
                                Transform& top, bool hasTransformHierarchy)
{
    std::vector<Transform*> candidates;
    CollectPreOrder(top, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    const int count = static_cast<int>(candidates.size());
    for (int i = 0; i < count; ++i)
    {
        Transform& candidate = *candidates[size_t(i)];
        const int score = hasTransformHierarchy ? MatchSkeletonBelow(skeleton, candidate, 0, kInitialState)
                                                : MatchChildNames(candidate, nameHashes);
        if (score > bestScore)
        {
            best = &candidate;
            bestScore = score;
        }
        if (bestScore >= count - 1 - i)
            break;
    }
    return best;
}
