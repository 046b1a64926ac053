#include "managed/ui/canvas/CanvasScaler.h"

#include <cmath>

#include "managed/engine/Attributes.h"
#include "managed/engine/ComponentMenuAttribute.h"
#include "managed/engine/Display.h"
#include "managed/engine/Mathf.h"
#include "managed/engine/Screen.h"
#include "managed/engine/Serialization.h"
#include "managed/ui/UiImage.h"

PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ScaleMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ScaleMode")
{
    using TessalyEngine::UI::ScaleMode;
    c.Literal("ConstantPixelSize", ScaleMode::ConstantPixelSize);
    c.Literal("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize);
    c.Literal("ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::ScreenMatchMode, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "ScreenMatchMode")
{
    using TessalyEngine::UI::ScreenMatchMode;
    c.Literal("MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight);
    c.Literal("Expand", ScreenMatchMode::Expand);
    c.Literal("Shrink", ScreenMatchMode::Shrink);
}
PRAVIX_DEFINE_ENUM(TessalyEngine::UI::PhysicalUnit, TESSALY_UI_IMAGE, TESSALY_UI_NAMESPACE, "PhysicalUnit")
{
    using TessalyEngine::UI::PhysicalUnit;
    c.Literal("Centimeters", PhysicalUnit::Centimeters);
    c.Literal("Millimeters", PhysicalUnit::Millimeters);
    c.Literal("Inches", PhysicalUnit::Inches);
    c.Literal("Points", PhysicalUnit::Points);
    c.Literal("Picas", PhysicalUnit::Picas);
}
UI_CLASS(CanvasScaler, TessalyEngine::UI::UiBehaviourBase)
{
    c.Attribute<TessalyEngine::ComponentMenuAttribute>("Layout/Canvas Scaler", 101);
}

namespace TessalyEngine::UI
{
namespace
{
constexpr float kNearZero = 0.00001f;

float UnitsPerInch(PhysicalUnit unit)
{
    switch (unit)
    {
    case PhysicalUnit::Centimeters:
        return 2.54f;
    case PhysicalUnit::Millimeters:
        return 25.4f;
    case PhysicalUnit::Inches:
        return 1.0f;
    case PhysicalUnit::Points:
        return 72.0f;
    case PhysicalUnit::Picas:
        return 6.0f;
    }
    return 1.0f;
}

float AwayFromZero(float value)
{
    return value > -kNearZero && value < kNearZero ? Mathf::SignOf(value) * kNearZero : value;
}
} // namespace

void CanvasScaler::SetReferenceResolution(Vector2 value)
{
    m_ReferenceResolution = Vector2(AwayFromZero(value.x), AwayFromZero(value.y));
}

void CanvasScaler::OnEnable()
{
    UiBehaviourBase::OnEnable();
    m_Canvas = GetComponent<Canvas>();
    UpdateScale();
}

void CanvasScaler::OnDisable()
{
    ApplyScaleFactor(1.0f);
    ApplyReferencePixelsPerUnit(100.0f);
    UiBehaviourBase::OnDisable();
}

void CanvasScaler::UpdateScale()
{
    if (!TessalyEngine::Object::IsAlive(m_Canvas) || !m_Canvas->GetIsRootCanvas())
        return;
    if (m_Canvas->GetRenderMode() == kRenderModeWorldSpace)
    {
        ScaleForWorldSpace();
        return;
    }
    switch (m_UiScaleMode)
    {
    case ScaleMode::ConstantPixelSize:
        ScaleForFixedSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        ScaleForScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        ScaleForPhysicalSize();
        break;
    }
}

void CanvasScaler::ScaleForWorldSpace()
{
    ApplyScaleFactor(m_DynamicPixelsPerUnit);
    ApplyReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ScaleForFixedSize()
{
    ApplyScaleFactor(m_ScaleFactor);
    ApplyReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ScaleForScreenSize()
{
    Vector2 screen(static_cast<float>(Screen::GetWidth()), static_cast<float>(Screen::GetHeight()));
    const int32_t display = m_Canvas->GetTargetDisplay();
    if (Display::DisplayArray* displays = Display::GetDisplays();
        display > 0 && displays != nullptr && display < displays->Length())
    {
        Display* target = (*displays)[display];
        screen =
            Vector2(static_cast<float>(target->GetRenderingWidth()), static_cast<float>(target->GetRenderingHeight()));
    }
    float factor = 0.0f;
    switch (m_ScreenMatchMode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // Blending the logarithms makes a match of 0.5 the geometric mean of the two ratios.
        const float width = std::log2(screen.x / m_ReferenceResolution.x);
        const float height = std::log2(screen.y / m_ReferenceResolution.y);
        factor = std::pow(2.0f, Mathf::Interpolate(width, height, m_MatchWidthOrHeight));
        break;
    }
    case ScreenMatchMode::Expand:
        factor = Mathf::MinOf(screen.x / m_ReferenceResolution.x, screen.y / m_ReferenceResolution.y);
        break;
    case ScreenMatchMode::Shrink:
        factor = Mathf::MaxOf(screen.x / m_ReferenceResolution.x, screen.y / m_ReferenceResolution.y);
        break;
    }
    ApplyScaleFactor(factor);
    ApplyReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::ScaleForPhysicalSize()
{
    float dpi = Screen::GetDpi();
    if (dpi == 0.0f)
        dpi = m_FallbackScreenDPI;
    const float unitsPerInch = UnitsPerInch(m_PhysicalUnit);
    ApplyScaleFactor(dpi / unitsPerInch);
    ApplyReferencePixelsPerUnit(m_ReferencePixelsPerUnit * unitsPerInch / m_DefaultSpriteDPI);
}

void CanvasScaler::ApplyScaleFactor(float value)
{
    if (value == m_PrevScaleFactor)
        return;
    m_Canvas->SetScaleFactor(value);
    m_PrevScaleFactor = value;
}

void CanvasScaler::ApplyReferencePixelsPerUnit(float value)
{
    if (value == m_PrevReferencePixelsPerUnit)
        return;
    m_Canvas->SetReferencePixelsPerUnit(value);
    m_PrevReferencePixelsPerUnit = value;
}
} // namespace TessalyEngine::UI
