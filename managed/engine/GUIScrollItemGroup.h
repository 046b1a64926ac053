#pragma once
#include "managed/engine/GUILayoutCellGroup.h"

namespace TessalyEngine
{
// TessalyEngine.GUIScrollItemGroup: the group of an automatic-layout scroll view. It keeps what its
// content measured, shows as much of it as it is given room for, and turns a scroll bar on when the
// content does not fit across.
class GUIScrollItemGroup : public GUILayoutCellGroup
{
    PRAVIX_OBJECT(GUIScrollItemGroup, GUILayoutCellGroup)
public:
    GUIScrollItemGroup() = default;

    void MeasureWidth() override;
    void PlaceHorizontally(float x, float width) override;
    void MeasureHeight() override;
    void PlaceVertically(float y, float height) override;

    PRAVIX_FIELD(calcMinWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(calcMaxWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(calcMinHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(calcMaxHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(clientWidth, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(clientHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(allowHorizontalScroll, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(allowVerticalScroll, pravix::kFieldPublic, bool) = true;
    PRAVIX_FIELD(needsHorizontalScrollbar, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(needsVerticalScrollbar, pravix::kFieldPublic, bool) = false;
    PRAVIX_FIELD(horizontalScrollbar, pravix::kFieldPublic, pravix::Ref<GUIStyle>);
    PRAVIX_FIELD(verticalScrollbar, pravix::kFieldPublic, pravix::Ref<GUIStyle>);
};
} // namespace TessalyEngine
