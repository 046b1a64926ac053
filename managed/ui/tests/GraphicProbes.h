#pragma once
#include "managed/engine/IRaycastLocationFilter.h"
#include "managed/engine/PravixBehaviour.h"
#include "managed/ui/graphics/MaskableUiGraphic.h"
#include "managed/ui/graphics/UiGraphicBase.h"

namespace TessalyEngine::UI::testing
{
// A plain graphic that notes "object.geometry" and "object.material" in Received() as it updates.
class GraphicProbe : public UiGraphicBase
{
    PRAVIX_OBJECT(GraphicProbe, UiGraphicBase)
public:
    GraphicProbe() = default;
    void UpdateGeometry() override;
    void UpdateMaterial() override;
};

// A maskable graphic that keeps the last clip rectangle it was given, or none for clipping off.
class ClippedProbe : public MaskableUiGraphic
{
    PRAVIX_OBJECT(ClippedProbe, MaskableUiGraphic)
public:
    ClippedProbe() = default;
    void SetClipRect(Rect clipRect, bool validRect) override;
    Rect clip;
    bool clipped = false;
    int clipCalls = 0;
};

// A raycast filter with a fixed answer that notes "object.filter" when asked.
class FilterProbe : public PravixBehaviour, public IRaycastLocationFilter
{
    PRAVIX_OBJECT(FilterProbe, PravixBehaviour)
public:
    FilterProbe() = default;
    bool IsRaycastLocationValid(Vector2 screenPoint, Object* eventCamera) override;
    bool answer = false;
};
} // namespace TessalyEngine::UI::testing
