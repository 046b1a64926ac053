#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The native record of a GUI content, which labels, buttons and styles draw and measure: its text and
// tooltip and its image's instance id (0 for none).
struct GUIContent
{
    std::u16string m_Text;
    std::u16string m_Tooltip;
    int32_t m_Image = 0;
};

// What a managed GUIContent holds, as the bindings read it.
struct GUIContentSource
{
    std::u16string_view text;
    std::u16string_view tooltip;
    int32_t image = 0;
};

// Converts into the one shared record and returns it; a null content logs "GUIContent is null. Use
// GUIContent.none." as a warning and yields empty content. Main thread: the record is overwritten by the
// next conversion.
GUIContent& ConvertGUIContent(const GUIContentSource* source);
// The same into the prefix label's record of its own, so that a prefix label drawn with a content
// converted by ConvertGUIContent keeps both.
GUIContent& ConvertPrefixLabelContent(const GUIContentSource* source);
