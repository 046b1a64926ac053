#include "managed/game/uitoolkit/interaction/KiteColorPicker.h"

#include <limits>

#include "managed/engine/Mathf.h"
#include "managed/game/core/GameClass.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/math/KiteMath.h"
#include "managed/game/uitoolkit/widgets/KiteTexture.h"

GAME_CLASS(KiteColorPicker, TessalyEngine::PravixBehaviour) {}

namespace Game
{
using TessalyEngine::AnimationCurve;
using TessalyEngine::Color;
using TessalyEngine::Keyframe;
using TessalyEngine::Mathf;
using TessalyEngine::Vector2;
using TessalyEngine::Vector3;

namespace
{
AnimationCurve* MakeCurve(const float (&values)[8])
{
    auto* keys = pravix::Array<Keyframe>::New(8);
    for (int32_t k = 0; k < 8; ++k)
        keys->Data()[k] = Keyframe(static_cast<float>(k) / 7.0f, values[k], 0.0f, 0.0f);
    return pravix::New<AnimationCurve>(keys);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}
} // namespace

KiteColorPicker::KiteColorPicker() : onColorChanged(pravix::New<EventDelegate::EntryList>()) {}

Color KiteColorPicker::ColorAt(float x, float y)
{
    if (red == nullptr)
    {
        // Red, yellow, green, cyan, blue, magenta, red, then middle grey.
        red = MakeCurve({1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.5f});
        green = MakeCurve({0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.5f});
        blue = MakeCurve({0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.5f});
    }
    Vector3 c(red->Evaluate(x), green->Evaluate(x), blue->Evaluate(x));
    if (y < 0.5f)
        c = Vector3::MulScalar(c, 2.0f * y);
    else
        c = Vector3::Interpolate(c, Vector3(1.0f, 1.0f, 1.0f), 2.0f * y - 1.0f);
    return Color(c.x, c.y, c.z, 1.0f);
}

Vector2 KiteColorPicker::SamplingPosition(int32_t px, int32_t py) const
{
    return Vector2(static_cast<float>(px - 1) / static_cast<float>(m_Width),
                   static_cast<float>(py - 1) / static_cast<float>(m_Height));
}

void KiteColorPicker::Start()
{
    m_Transform = GetTransform();
    m_Texture = GetComponent<KiteTexture>();
    m_EventCamera = UICamera::FindCameraForLayer(GetGameObject()->GetLayer());
    if (m_Texture == nullptr)
        return;
    m_Width = m_Texture->GetWidth();
    m_Height = m_Texture->GetHeight();
    auto* pixels = pravix::Array<Color>::New(m_Width * m_Height);
    for (int32_t py = 0; py < m_Height; ++py)
    {
        for (int32_t px = 0; px < m_Width; ++px)
        {
            const Vector2 at = SamplingPosition(px, py);
            pixels->Data()[py * m_Width + px] = ColorAt(at.x, at.y);
        }
    }
    m_Palette = pravix::New<TessalyEngine::Texture2D>(m_Width, m_Height, TessalyEngine::kTextureFormatRGB24, false);
    m_Palette->SetPixels(pixels);
    m_Palette->SetFilterMode(TessalyEngine::kFilterModeTrilinear);
    m_Palette->SetWrapMode(TessalyEngine::kTextureWrapModeClamp);
    m_Palette->Apply();
    m_Texture->SetMainTexture(m_Palette.Get());
    SelectColor(pickedColor);
}

void KiteColorPicker::OnDestroy()
{
    TessalyEngine::Object::Destroy(m_Palette.Get());
    m_Palette = nullptr;
}

void KiteColorPicker::Notify()
{
    currentPicker = this;
    EventDelegate::RunAll(onColorChanged.Get());
    currentPicker = nullptr;
}

void KiteColorPicker::PlaceMarker(Vector3 local, bool flattenWorld)
{
    // Without an event camera for the layer there is no screen to place the marker on.
    if (marker == nullptr || m_EventCamera == nullptr)
        return;
    pravix::Array<Vector3>* corners = m_Texture->GetLocalCorners();
    const Vector3 lo = (*corners)[0];
    const Vector3 hi = (*corners)[2];
    Vector3 world =
        m_Transform->TransformPoint(Vector3(Lerp(lo.x, hi.x, m_Position.x), Lerp(lo.y, hi.y, m_Position.y), local.z));
    if (flattenWorld)
        world.z = 0.0f;
    KiteMath::OverlayPosition(marker->GetTransform(), world, m_EventCamera->GetCachedCamera());
}

Vector2 KiteColorPicker::SelectColor(Color color)
{
    if (m_Texture == nullptr)
    {
        pickedColor = color;
        return m_Position;
    }
    float best = std::numeric_limits<float>::max();
    for (int32_t py = 0; py < m_Height; ++py)
    {
        for (int32_t px = 0; px < m_Width; ++px)
        {
            const Vector2 at = SamplingPosition(px, py);
            const Color s = ColorAt(at.x, at.y);
            const float d = (s.b - color.b) * (s.b - color.b) +
                            ((s.r - color.r) * (s.r - color.r) + (s.g - color.g) * (s.g - color.g));
            if (d < best)
            {
                best = d;
                m_Position = at;
            }
        }
    }
    PlaceMarker(Vector3(), false);
    pickedColor = color;
    Notify();
    return m_Position;
}

void KiteColorPicker::PickAtPointer()
{
    if (m_Texture == nullptr || m_EventCamera == nullptr)
        return;
    const Vector2 p = UICamera::GetLastEventPosition();
    const Vector3 world = m_EventCamera->GetCachedCamera()->ScreenToWorldPoint(Vector3(p.x, p.y, 0.0f));
    const Vector3 local = m_Transform->InverseTransformPoint(world);
    pravix::Array<Vector3>* corners = m_Texture->GetLocalCorners();
    const Vector3 lo = (*corners)[0];
    const Vector3 hi = (*corners)[2];
    m_Position =
        Vector2(Mathf::ClampUnit((local.x - lo.x) / (hi.x - lo.x)), Mathf::ClampUnit((local.y - lo.y) / (hi.y - lo.y)));
    PlaceMarker(local, false);
    pickedColor = ColorAt(m_Position.x, m_Position.y);
    Notify();
}

void KiteColorPicker::SelectPosition(Vector2 position)
{
    m_Position = Vector2(Mathf::ClampUnit(position.x), Mathf::ClampUnit(position.y));
    if (m_Texture != nullptr)
        PlaceMarker(Vector3(), true);
    pickedColor = ColorAt(m_Position.x, m_Position.y);
    Notify();
}

void KiteColorPicker::OnPress(bool pressed)
{
    if (GetEnabled() && pressed && UICamera::GetCurrentScheme() != UICamera::kControllerScheme)
        PickAtPointer();
}

void KiteColorPicker::OnDrag(Vector2)
{
    if (GetEnabled())
        PickAtPointer();
}

void KiteColorPicker::OnPan(Vector2 delta)
{
    if (GetEnabled())
        SelectPosition(Vector2(Mathf::ClampUnit(m_Position.x + delta.x), Mathf::ClampUnit(m_Position.y + delta.y)));
}
} // namespace Game
