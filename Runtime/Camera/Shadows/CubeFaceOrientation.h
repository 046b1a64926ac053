#pragma once
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

// The six cube faces in order +X, -X, +Y, -Y, +Z, -Z, as point-light shadow maps and cube renders both
// lay them out: the rows of each face's view rotation; the face looks along minus the third.
inline constexpr int kCubeFaceCount = 6;
inline constexpr float kCubeFaceRows[kCubeFaceCount][3][3] = {
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
};

// The world-to-view matrix of a face seen from a point.
inline Matrix4x4f CubeFaceView(int face, const Vector3f& position)
{
    const auto& rows = kCubeFaceRows[face];
    Matrix4x4f view;
    view.MakeBasisInverse(Vector3f(rows[0][0], rows[0][1], rows[0][2]), Vector3f(rows[1][0], rows[1][1], rows[1][2]),
                          Vector3f(rows[2][0], rows[2][1], rows[2][2]));
    view.Translate(-position);
    return view;
}
