#pragma once
#include "managed/engine/Color.h"
#include "managed/engine/Vector3.h"

namespace TessalyEngine
{
// TessalyEngine.Gizmos: editor drawing aids. The player draws none, so every call has no effect.
class Gizmos
{
public:
    Gizmos() = delete;

    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawWireSphere(Vector3 centre, float radius);
    static void DrawSphere(Vector3 centre, float radius);
    static void SetColor(Color color);
};
} // namespace TessalyEngine
