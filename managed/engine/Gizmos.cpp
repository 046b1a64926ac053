#include "managed/engine/Gizmos.h"

#include "managed/engine/InternalCalls/GizmosCalls.h"

namespace TessalyEngine
{
void Gizmos::DrawLine(Vector3 from, Vector3 to)
{
    InternalCalls::GizmosDrawLine(&from, &to);
}

void Gizmos::DrawWireSphere(Vector3 centre, float radius)
{
    InternalCalls::GizmosDrawWireSphere(&centre, radius);
}

void Gizmos::DrawSphere(Vector3 centre, float radius)
{
    InternalCalls::GizmosDrawSphere(&centre, radius);
}

void Gizmos::SetColor(Color color)
{
    InternalCalls::GizmosSetColor(&color);
}
} // namespace TessalyEngine
