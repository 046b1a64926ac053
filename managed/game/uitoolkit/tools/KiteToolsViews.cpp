#include "managed/engine/Mathf.h"
#include "managed/engine/Rect.h"
#include "managed/engine/Screen.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
using TessalyEngine::Camera;
using TessalyEngine::Transform;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
using Points = pravix::Array<Vector3>;

Points* SharedViewPoints()
{
    // In static storage, where the collector sees it.
    static pravix::Ref<Points> s_Points = Points::New(4);
    return s_Points.Get();
}

float MiddleDepth(Camera* camera)
{
    return camera->GetNearClipPlane() + (camera->GetFarClipPlane() - camera->GetNearClipPlane()) * 0.5f;
}

bool RoundsOdd(float size)
{
    return TessalyEngine::Mathf::RoundToInteger(size) % 2 != 0;
}

// The view's points: sides (left, top, right, bottom) or corners (bottom left, clockwise).
Points* ViewPoints(Camera* camera, float depth, Transform* relativeTo, bool corners)
{
    if (camera == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    Points* points = SharedViewPoints();
    if (camera->GetOrthographic())
    {
        const float size = camera->GetOrthographicSize();
        const Vector2 screen = KiteTools::ScreenSize();
        const TessalyEngine::Rect viewport = camera->GetRect();
        const float aspect = (screen.x / screen.y) * (viewport.width / viewport.height);
        const float x = size * aspect;
        const TessalyEngine::Quaternion rotation = camera->GetTransform()->GetRotation();
        Vector3 position = camera->GetTransform()->GetPosition();
        // Odd screen sizes put the sides' centres on half pixels; a pixel's nudge keeps them on whole ones.
        if (!corners && RoundsOdd(screen.x))
            position.x -= 1.0f / screen.x;
        if (!corners && RoundsOdd(screen.y))
            position.y += 1.0f / screen.y;
        const Vector3 local[4] = {
            corners ? Vector3(-x, -size, depth) : Vector3(-x, 0.0f, depth),
            corners ? Vector3(-x, size, depth) : Vector3(0.0f, size, depth),
            corners ? Vector3(x, size, depth) : Vector3(x, 0.0f, depth),
            corners ? Vector3(x, -size, depth) : Vector3(0.0f, -size, depth),
        };
        for (int32_t i = 0; i < 4; ++i)
            (*points)[i] = Vector3::Add(TessalyEngine::Quaternion::RotateVector(rotation, local[i]), position);
    }
    else
    {
        const Vector3 viewportPoints[4] = {
            corners ? Vector3(0.0f, 0.0f, depth) : Vector3(0.0f, 0.5f, depth),
            corners ? Vector3(0.0f, 1.0f, depth) : Vector3(0.5f, 1.0f, depth),
            corners ? Vector3(1.0f, 1.0f, depth) : Vector3(1.0f, 0.5f, depth),
            corners ? Vector3(1.0f, 0.0f, depth) : Vector3(0.5f, 0.0f, depth),
        };
        for (int32_t i = 0; i < 4; ++i)
            (*points)[i] = camera->ViewportToWorldPoint(viewportPoints[i]);
    }
    if (relativeTo != nullptr)
    {
        for (int32_t i = 0; i < 4; ++i)
            (*points)[i] = relativeTo->InverseTransformPoint((*points)[i]);
    }
    return points;
}
} // namespace

Vector2 KiteTools::ScreenSize()
{
    return Vector2(static_cast<float>(TessalyEngine::Screen::GetWidth()),
                   static_cast<float>(TessalyEngine::Screen::GetHeight()));
}

pravix::Array<Vector3>* KiteTools::CameraSideMidpoints(Camera* camera)
{
    return CameraSideMidpoints(camera, nullptr);
}

pravix::Array<Vector3>* KiteTools::CameraSideMidpoints(Camera* camera, float depth)
{
    return ViewPoints(camera, depth, nullptr, false);
}

pravix::Array<Vector3>* KiteTools::CameraSideMidpoints(Camera* camera, Transform* relativeTo)
{
    if (camera == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return ViewPoints(camera, MiddleDepth(camera), relativeTo, false);
}

pravix::Array<Vector3>* KiteTools::CameraSideMidpoints(Camera* camera, float depth, Transform* relativeTo)
{
    return ViewPoints(camera, depth, relativeTo, false);
}

pravix::Array<Vector3>* KiteTools::CameraWorldCorners(Camera* camera)
{
    return CameraWorldCorners(camera, nullptr);
}

pravix::Array<Vector3>* KiteTools::CameraWorldCorners(Camera* camera, float depth)
{
    return ViewPoints(camera, depth, nullptr, true);
}

pravix::Array<Vector3>* KiteTools::CameraWorldCorners(Camera* camera, Transform* relativeTo)
{
    if (camera == nullptr)
        pravix::Throw(pravix::NewObject<pravix::NullReferenceException>());
    return ViewPoints(camera, MiddleDepth(camera), relativeTo, true);
}

pravix::Array<Vector3>* KiteTools::CameraWorldCorners(Camera* camera, float depth, Transform* relativeTo)
{
    return ViewPoints(camera, depth, relativeTo, true);
}
TessalyEngine::Bounds KiteTools::PlaceContentOnScreen(Camera* camera, Transform* t, float x, float y, float z)
{
    return PlaceContentOnScreen(camera, t, t, x, y, z);
}

TessalyEngine::Bounds KiteTools::PlaceContentOnScreen(Camera* camera, Transform* t, Transform* content, float x,
                                                      float y, float z)
{
    using TessalyEngine::Mathf;
    const TessalyEngine::Bounds bounds = KiteMath::RelativeWidgetBounds(t, content, false, true);
    // How far the content reaches right of and below t's origin.
    const float right = bounds.GetMin().x + bounds.GetSize().x;
    const float down = bounds.GetSize().y - bounds.GetMax().y;
    const Vector2 screen = ScreenSize();
    if (camera == nullptr)
    {
        if (x + right > screen.x)
            x = screen.x - right;
        if (y - down < 0.0f)
            y = down;
        t->SetLocalPosition(Vector3(x - screen.x * 0.5f, y - screen.y * 0.5f, z));
        return bounds;
    }
    float vx = Mathf::ClampUnit(x / screen.x);
    float vy = Mathf::ClampUnit(y / screen.y);
    // Content units per screen pixel under t's parent and the camera's view.
    const float pixels = (screen.y * 0.5f) / (camera->GetOrthographicSize() / t->GetParent()->GetLossyScale().y);
    const float reachX = right * pixels / screen.x;
    const float reachY = down * pixels / screen.y;
    vx = Mathf::MinOf(vx, 1.0f - reachX);
    vy = Mathf::MaxOf(vy, reachY);
    t->SetPosition(camera->ViewportToWorldPoint(Vector3(vx, vy, z)));
    const Vector3 local = t->GetLocalPosition();
    t->SetLocalPosition(Vector3(static_cast<float>(Mathf::RoundToInteger(local.x)),
                                static_cast<float>(Mathf::RoundToInteger(local.y)), local.z));
    return bounds;
}
} // namespace Game
