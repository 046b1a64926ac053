#pragma once
#include <cstdint>

#include "managed/engine/Attributes.h"
#include "managed/engine/Canvas.h"
#include "managed/engine/Serialization.h"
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

    PRAVIX_FIELD_DESCRIBED(m_UiScaleMode, pravix::kFieldPrivate,
                           FIELD_SERIALIZED FIELD_TOOLTIP("Determines how UI elements in the Canvas are scaled."),
                           ScaleMode) = ScaleMode::ConstantPixelSize;
    PRAVIX_FIELD_DESCRIBED(
        m_ReferencePixelsPerUnit, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("If a sprite has this 'Pixels Per Unit' setting, then one pixel in the sprite "
                                       "will cover one unit in the UI."),
        float) = 100.0f;
    PRAVIX_FIELD_DESCRIBED(m_ScaleFactor, pravix::kFieldFamily,
                           FIELD_SERIALIZED FIELD_TOOLTIP("Scales all UI elements in the Canvas by this factor."),
                           float) = 1.0f;
    PRAVIX_FIELD_DESCRIBED(
        m_ReferenceResolution, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("The resolution the UI layout is designed for. If the screen resolution is "
                                       "larger, the UI will be scaled up, and if it's smaller, the UI will be scaled "
                                       "down. This is done in accordance with the Screen Match Mode."),
        Vector2) = Vector2(800.0f, 600.0f);
    PRAVIX_FIELD_DESCRIBED(
        m_ScreenMatchMode, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("A mode used to scale the canvas area if the aspect ratio of the current "
                                       "resolution doesn't fit the reference resolution."),
        ScreenMatchMode) = ScreenMatchMode::MatchWidthOrHeight;
    PRAVIX_FIELD_DESCRIBED(
        m_MatchWidthOrHeight, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("Determines if the scaling is using the width or height as reference, or a mix "
                                       "in between."),
        float) = 0.0f;
    PRAVIX_FIELD_DESCRIBED(m_PhysicalUnit, pravix::kFieldFamily,
                           FIELD_SERIALIZED FIELD_TOOLTIP("The physical unit to specify positions and sizes in."),
                           PhysicalUnit) = PhysicalUnit::Points;
    PRAVIX_FIELD_DESCRIBED(m_FallbackScreenDPI, pravix::kFieldFamily,
                           FIELD_SERIALIZED FIELD_TOOLTIP("The DPI to assume if the screen DPI is not known."),
                           float) = 96.0f;
    PRAVIX_FIELD_DESCRIBED(
        m_DefaultSpriteDPI, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("The pixels per inch to use for sprites that have a 'Pixels Per Unit' setting "
                                       "that matches the 'Reference Pixels Per Unit' setting."),
        float) = 96.0f;
    PRAVIX_FIELD_DESCRIBED(
        m_DynamicPixelsPerUnit, pravix::kFieldFamily,
        FIELD_SERIALIZED FIELD_TOOLTIP("The amount of pixels per unit to use for dynamically created bitmaps in the "
                                       "UI, such as Text."),
        float) = 1.0f;
    PRAVIX_FIELD(m_Canvas, pravix::kFieldPrivate, pravix::Ref<Canvas>);
    PRAVIX_FIELD(m_PrevScaleFactor, pravix::kFieldPrivate, float) = 1.0f;
    PRAVIX_FIELD(m_PrevReferencePixelsPerUnit, pravix::kFieldPrivate, float) = 100.0f;
};
} // namespace TessalyEngine::UI

PRAVIX_ENUM(TessalyEngine::UI::ScaleMode)
PRAVIX_ENUM(TessalyEngine::UI::ScreenMatchMode)
PRAVIX_ENUM(TessalyEngine::UI::PhysicalUnit)
