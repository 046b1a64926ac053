#include "managed/ui/layout/LayoutRoles.h"

#include "managed/ui/UiImage.h"

UI_CLASS(LayoutSizeProvider, void) {}
UI_CLASS(LayoutDriver, void) {}
UI_CLASS(ChildLayoutDriver, void) {}
UI_CLASS(SelfLayoutDriver, void) {}
UI_CLASS(LayoutExclusion, void) {}
