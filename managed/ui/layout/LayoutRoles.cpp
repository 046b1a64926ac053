#include "managed/ui/layout/LayoutRoles.h"

#include "managed/ui/UiImage.h"

UI_CLASS(LayoutSizeProvider, void)
{
    using TessalyEngine::UI::LayoutSizeProvider;
    c.Method("CalculateHorizontal", &LayoutSizeProvider::CalculateHorizontal);
    c.Method("CalculateVertical", &LayoutSizeProvider::CalculateVertical);
    c.Method("get_minWidth", &LayoutSizeProvider::GetMinWidth);
    c.Method("get_preferredWidth", &LayoutSizeProvider::GetPreferredWidth);
    c.Method("get_flexibleWidth", &LayoutSizeProvider::GetFlexibleWidth);
    c.Method("get_minHeight", &LayoutSizeProvider::GetMinHeight);
    c.Method("get_preferredHeight", &LayoutSizeProvider::GetPreferredHeight);
    c.Method("get_flexibleHeight", &LayoutSizeProvider::GetFlexibleHeight);
    c.Method("get_layoutPriority", &LayoutSizeProvider::GetLayoutPriority);
}
UI_CLASS(LayoutDriver, void)
{
    using TessalyEngine::UI::LayoutDriver;
    c.Method("ApplyHorizontal", &LayoutDriver::ApplyHorizontal);
    c.Method("ApplyVertical", &LayoutDriver::ApplyVertical);
}
UI_CLASS(ChildLayoutDriver, void) {}
UI_CLASS(SelfLayoutDriver, void) {}
UI_CLASS(LayoutExclusion, void)
{
    c.Method("get_ignoresLayout", &TessalyEngine::UI::LayoutExclusion::IgnoresLayout);
}
