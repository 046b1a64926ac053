#include "Runtime/UI/RectTransformUtility.h"

#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Geometry/Intersection.h"
#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Transform/RectTransform.h"
#include "Runtime/UI/Canvas.h"

namespace UI
{
namespace recttransformutilitydetail
{
constexpr float kMinimumW = 1e-7f;

// The point through the matrix with its homogeneous divide; a w of no size gives the origin.
Vector3f Project(const Matrix4x4f& matrix, const Vector3f& point)
{
    const float* m = matrix.m_Data;
    const float x = m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12];
    const float y = m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13];
    const float z = m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14];
    const float w = m[3] * point.x + m[7] * point.y + m[11] * point.z + m[15];
    if (std::fabs(w) <= kMinimumW)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(x / w, y / w, z / w);
}

// What snapping needs: the element-to-canvas matrix and its inverse, the canvas's rectangle, the scale.
struct Snapping
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    Rectf rect;
    float scale;
};

// False when the point stays as it is.
bool PrepareSnapping(Transform& element, Canvas& canvas, Snapping& snapping)
{
    if (canvas.GetRenderMode() == kWorldSpace || canvas.GetScaleFactor() == 0.0f || !canvas.GetPixelPerfect())
        return false;
    // The outermost canvas of the unbroken run of pixel-perfect canvases from this one up.
    Canvas* outer = &canvas;
    while (Canvas* parent = outer->GetParentCanvas())
    {
        if (!parent->GetPixelPerfect())
            break;
        outer = parent;
    }
    RectTransform* rect = outer->GetRectTransform();
    if (rect == nullptr)
        return false;
    const Matrix4x4f worldToCanvas = rect->GetWorldToLocalMatrix();
    const Matrix4x4f elementToWorld = element.GetLocalToWorldMatrix();
    MultiplyMatrices4x4(worldToCanvas.m_Data, elementToWorld.m_Data, snapping.toCanvas.m_Data);
    Matrix4x4f::InvertGeneral(snapping.toCanvas, snapping.fromCanvas);
    snapping.rect = rect->GetRect();
    snapping.scale = canvas.GetScaleFactor();
    return true;
}

Vector2f Snap(const Snapping& snapping, const Vector2f& point)
{
    Vector3f p = Project(snapping.toCanvas, Vector3f(point.x, point.y, 0.0f));
    const float scale = snapping.scale;
    p.x = snapping.rect.x + std::floor(scale * (p.x - snapping.rect.x) + 0.5f) / scale;
    p.y = snapping.rect.y + std::floor(scale * (p.y - snapping.rect.y) + 0.5f) / scale;
    const Vector3f back = Project(snapping.fromCanvas, p);
    return Vector2f(back.x, back.y);
}

float SegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    float t = length > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0.0f;
    t = std::fmin(1.0f, std::fmax(0.0f, t));
    const float ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}
} // namespace recttransformutilitydetail

Vector2f RectTransformUtility::PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    using namespace recttransformutilitydetail;
    Snapping snapping;
    if (element == nullptr || canvas == nullptr || !PrepareSnapping(*element, *canvas, snapping))
        return point;
    return Snap(snapping, point);
}

Rectf RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    using namespace recttransformutilitydetail;
    if (rectTransform == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Rectf rect = rectTransform->GetRect();
    Snapping snapping;
    if (canvas == nullptr || !PrepareSnapping(*rectTransform, *canvas, snapping))
        return rect;
    const float middleX = rect.x + rect.width * 0.5f, middleY = rect.y + rect.height * 0.5f;
    const Vector2f left = Snap(snapping, Vector2f(rect.x, middleY));
    const Vector2f bottom = Snap(snapping, Vector2f(middleX, rect.y));
    const Vector2f right = Snap(snapping, Vector2f(rect.x + rect.width, middleY));
    const Vector2f top = Snap(snapping, Vector2f(middleX, rect.y + rect.height));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rectTransform, const Vector2f& point,
                                                        Camera* camera)
{
    using namespace recttransformutilitydetail;
    if (rectTransform == nullptr)
        return false;
    const Rectf rect = rectTransform->GetRect();
    const Vector3f local[4] = {Vector3f(rect.x, rect.y, 0.0f), Vector3f(rect.x, rect.y + rect.height, 0.0f),
                               Vector3f(rect.x + rect.width, rect.y + rect.height, 0.0f),
                               Vector3f(rect.x + rect.width, rect.y, 0.0f)};
    Vector3f world[4];
    for (int i = 0; i < 4; ++i)
        world[i] = rectTransform->TransformPoint(local[i]);
    if (camera != nullptr)
    {
        const Ray ray = camera->ScreenPointToRay(Vector3f(point.x, point.y, 0.0f));
        float distance = 0.0f;
        return IntersectRayTriangle(ray.origin, ray.direction, world[0], world[1], world[2], distance) ||
               IntersectRayTriangle(ray.origin, ray.direction, world[0], world[2], world[3], distance);
    }
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++)
    {
        const Vector2f a(world[i].x, world[i].y), b(world[j].x, world[j].y);
        if (SegmentDistance(point, a, b) == 0.0f)
            return true;
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace UI
