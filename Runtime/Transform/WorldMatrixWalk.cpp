#include "Runtime/Transform/WorldMatrixWalk.h"

#include "Runtime/Transform/TransformTree.h"

WorldMatrixWalk::Level WorldMatrixWalk::LevelOf(const TransformTRS& trs)
{
    const transformaffinerows::LevelMatrix matrix = transformaffinerows::LevelRotationScale(trs);
    const float translation[3] = {trs.position.x, trs.position.y, trs.position.z};
    Level level;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
            level.weights[row][column] = _mm_set1_ps(matrix.m[row][column]);
        level.translations[row] = _mm_set_ss(translation[row]);
    }
    return level;
}

WorldMatrixWalk::WorldMatrixWalk(const Transform& top) : m_InTree(top.GetTree() != nullptr)
{
    m_Levels.assign_external(m_InlineLevels, 0, kInlineLevels);
    if (!m_InTree)
        return;
    const TransformTree& tree = *top.GetTree();
    size_t depth = 0;
    for (int32_t a = tree.parentIndices[top.GetNodeIndex()]; a != -1; a = tree.parentIndices[a])
        ++depth;
    if (!m_Levels.resize(depth))
    {
        m_InTree = false;
        return;
    }
    // The root first, the top's parent last: the composition runs from the end.
    for (int32_t a = tree.parentIndices[top.GetNodeIndex()]; a != -1; a = tree.parentIndices[a])
        m_Levels[--depth] = LevelOf(tree.localTRS[a]);
}

void WorldMatrixWalk::Enter(const Transform& transform)
{
    if (m_InTree && !m_Levels.push_back(LevelOf(transform.GetTree()->localTRS[transform.GetNodeIndex()])))
        m_InTree = false;
}

void WorldMatrixWalk::Leave()
{
    if (m_InTree)
        m_Levels.resize(m_Levels.size() - 1);
}
