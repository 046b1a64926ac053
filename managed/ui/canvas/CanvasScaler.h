#pragma once
#include <cstdint>

#include "managed/engine/Canvas.h"
#include "managed/engine/Vector2.h"
#include "managed/ui/UiBehaviourBase.h"

namespace TessalyEngine::UI
{
enum class ScaleMode : int32_t
{
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
    ConstantPhysicalSize = 2,
};

enum class ScreenMatchMode : int32_t
{
    // Width and height blended in the logarithmic domain.
    MatchWidthOrHeight = 0,
    // The whole reference area stays visible.
    Expand = 1,
    // The reference area covers the screen.
    Shrink = 2,
};

enum class PhysicalUnit : int32_t
{
    Centimeters = 0,
    Millimeters = 1,
    Inches = 2,
    Points = 3,
    Picas = 4,
};

// Hands its root canvas a scale factor and a reference density every frame: fixed, from the screen's size
// against a reference resolution, or from the screen's physical density. The canvas is written only when
// a value changes. Main thread.
class CanvasScaler : public UiBehaviourBase
{
    PRAVIX_OBJECT(CanvasScaler, UiBehaviourBase)
public:
    CanvasScaler() = default;

    ScaleMode GetUiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { m_UiScaleMode = mode; }
    float GetReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    float GetScaleFactor() const { return m_ScaleFactor; }
    // At least 0.01.
    void SetScaleFactor(float value) { m_ScaleFactor = value > 0.01f ? value : 0.01f; }
    Vector2 GetReferenceResolution() const { return m_ReferenceResolution; }
    // Components within 0.00001 of zero move out to ±0.00001, so the screen ratios never divide by zero.
    void SetReferenceResolution(Vector2 value);
    ScreenMatchMode GetScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_ScreenMatchMode = mode; }
    float GetMatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }
    PhysicalUnit GetPhysicalUnit() const { return m_PhysicalUnit; }
    void SetPhysicalUnit(PhysicalUnit unit) { m_PhysicalUnit = unit; }
    float GetFallbackScreenDPI() const { return m_FallbackScreenDPI; }
    void SetFallbackScreenDPI(float dpi) { m_FallbackScreenDPI = dpi; }
    float GetDefaultSpriteDPI() const { return m_DefaultSpriteDPI; }
    // At least 1.
    void SetDefaultSpriteDPI(float dpi) { m_DefaultSpriteDPI = dpi > 1.0f ? dpi : 1.0f; }
    float GetDynamicPixelsPerUnit() const { return m_DynamicPixelsPerUnit; }
    void SetDynamicPixelsPerUnit(float value) { m_DynamicPixelsPerUnit = value; }

    virtual void UpdateScale();
    virtual void ScaleForWorldSpace();
    virtual void ScaleForFixedSize();
    virtual void ScaleForScreenSize();
    virtual void ScaleForPhysicalSize();
    void ApplyScaleFactor(float value);
    void ApplyReferencePixelsPerUnit(float value);

    PRAVIX_MESSAGE(void, OnEnable) override;
    PRAVIX_MESSAGE(void, OnDisable) override;
    PRAVIX_MESSAGE(virtual void, Update) { UpdateScale(); }

private:
    template <class U> friend void pravix::DescribeClass(pravix::ClassBuilder<U>& c);

    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ReferencePixelsPerUnit = 100.0f;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution = Vector2(800.0f, 600.0f);
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
    PhysicalUnit m_PhysicalUnit = PhysicalUnit::Points;
    float m_FallbackScreenDPI = 96.0f;
    float m_DefaultSpriteDPI = 96.0f;
    float m_DynamicPixelsPerUnit = 1.0f;
    pravix::Ref<Canvas> m_Canvas;
    float m_PrevScaleFactor = 1.0f;
    float m_PrevReferencePixelsPerUnit = 100.0f;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ScaleMode)
PRAVIX_ENUM(TessalyEngine::UI::ScreenMatchMode)
PRAVIX_ENUM(TessalyEngine::UI::PhysicalUnit)
