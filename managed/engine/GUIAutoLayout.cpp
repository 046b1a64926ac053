#include "managed/engine/GUIAutoLayout.h"

#include "managed/engine/GUI.h"
#include "managed/engine/GUIContent.h"
#include "managed/engine/GUILayoutCellGroup.h"
#include "managed/engine/GUILayoutUtility.h"
#include "managed/engine/GUISkin.h"
#include "managed/engine/GUIUtility.h"

namespace TessalyEngine
{
bool GUIAutoLayout::Button(pravix::String* text, GUILayoutSizeOptions* options)
{
    return ButtonCore(GUIContent::TempText(text), GUI::GetSkin()->GetBuiltinStyle(GUISkin::kButton), options);
}

bool GUIAutoLayout::ButtonCore(GUIContent* content, GUIStyle* style, GUILayoutSizeOptions* options)
{
    return GUI::Button(GUILayoutUtility::GetRect(content, style, options), content, style);
}

void GUIAutoLayout::Space(float pixels)
{
    GUIUtility::CheckOnGUI();
    GUIStyle* space = GUILayoutUtility::GetSpacerStyle();
    if (GUILayoutUtility::GetCurrent()->currentGroup->isVertical)
        GUILayoutUtility::GetRect(0.0f, pixels, space,
                                  GUILayoutSizeOptions::From({GUILayoutSizeOption::FixedHeight(pixels)}));
    else
        GUILayoutUtility::GetRect(pixels, 0.0f, space,
                                  GUILayoutSizeOptions::From({GUILayoutSizeOption::FixedWidth(pixels)}));
}
} // namespace TessalyEngine
