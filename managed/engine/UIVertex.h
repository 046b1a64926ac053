#pragma once
#include <cstddef>

#include "managed/engine/Color32.h"
#include "managed/engine/Vector2.h"
#include "managed/engine/Vector3.h"
#include "managed/engine/Vector4.h"

namespace TessalyEngine
{
// TessalyEngine.UIVertex: one vertex of user-interface geometry, in the layout native code reads and
// writes in place (no gaps between the fields).
struct UIVertex
{
    PRAVIX_VALUE_TYPE(UIVertex)

    PRAVIX_FIELD(position, pravix::kFieldPublic, Vector3);
    PRAVIX_FIELD(normal, pravix::kFieldPublic, Vector3);
    PRAVIX_FIELD(color, pravix::kFieldPublic, Color32);
    PRAVIX_FIELD(uv0, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(uv1, pravix::kFieldPublic, Vector2);
    PRAVIX_FIELD(tangent, pravix::kFieldPublic, Vector4);

    // What vertices are built from: white, the tangent (1, 0, 0, -1), the normal facing the viewer.
    static Color32 s_DefaultColor;
    static Vector4 s_DefaultTangent;
    static UIVertex simpleVert;
};

inline Color32 UIVertex::s_DefaultColor = Color32(255, 255, 255, 255);
inline Vector4 UIVertex::s_DefaultTangent = Vector4(1.0f, 0.0f, 0.0f, -1.0f);
inline UIVertex UIVertex::simpleVert = {Vector3(0.0f, 0.0f, 0.0f),   Vector3(0.0f, 0.0f, -1.0f),
                                        Color32(255, 255, 255, 255), Vector2(0.0f, 0.0f),
                                        Vector2(0.0f, 0.0f),         Vector4(1.0f, 0.0f, 0.0f, -1.0f)};

static_assert(sizeof(UIVertex) == 60 && offsetof(UIVertex, color) == 24 && offsetof(UIVertex, uv0) == 28 &&
              offsetof(UIVertex, tangent) == 44);
} // namespace TessalyEngine
