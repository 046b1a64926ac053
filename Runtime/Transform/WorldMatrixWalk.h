#pragma once
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Transform/Transform.h"
#include "Runtime/Transform/TransformAffineRows.h"

// World matrices of the transforms met in a depth-first walk down one hierarchy, each equal bit for bit to
// Transform::GetLocalToWorldMatrix: composed from the transform up through its ancestors as the tree
// composes one node's, but with each ancestor's rotation and scale made a matrix once for the walk rather
// than once for every descendant. The hierarchy must not change during the walk. Main thread.
class WorldMatrixWalk
{
public:
    // Starts at the transform, whose ancestors are entered at once.
    explicit WorldMatrixWalk(const Transform& top);
    WorldMatrixWalk(const WorldMatrixWalk&) = delete;
    WorldMatrixWalk& operator=(const WorldMatrixWalk&) = delete;

    // The transform becomes the parent of those asked for next, until the matching Leave.
    void Enter(const Transform& transform);
    void Leave();
    // Of the top, or of a child of the transform entered last. Inline: a walk asks once per node it draws.
    Matrix4x4f GetLocalToWorldMatrix(const Transform& transform) const
    {
        using namespace transformaffinerows;
        if (!m_InTree)
            return transform.GetLocalToWorldMatrix();
        AffineRows rows = LevelRows(transform.GetTree()->localTRS[transform.GetNodeIndex()]);
        for (size_t i = m_Levels.size(); i-- > 0;)
        {
            const Level& level = m_Levels[i];
            rows = {
                ComposeRow(level.weights[0][0], level.weights[0][1], level.weights[0][2], level.translations[0], rows),
                ComposeRow(level.weights[1][0], level.weights[1][1], level.weights[1][2], level.translations[1], rows),
                ComposeRow(level.weights[2][0], level.weights[2][1], level.weights[2][2], level.translations[2], rows)};
        }
        return ToMatrix(rows);
    }

private:
    // An entered transform's level as the composition reads it: each entry of its rotation-scale rows in
    // all four lanes, and each row's translation in the first.
    struct Level
    {
        __m128 weights[3][3];
        __m128 translations[3];
    };

    static Level LevelOf(const TransformTRS& trs);

    // Hierarchies rarely run deeper: a walk then allocates nothing.
    static constexpr size_t kInlineLevels = 16;

    Level m_InlineLevels[kInlineLevels];
    dynamic_array<Level> m_Levels{kMemTempAlloc};
    bool m_InTree;
};
