#include "Runtime/IMGUI/GUIContent.h"

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
GUIContent s_Content;
GUIContent s_PrefixLabelContent;

GUIContent& ConvertInto(GUIContent& record, const GUIContentSource* source)
{
    if (source == nullptr)
    {
        WarningString("GUIContent is null. Use GUIContent.none.");
        record = GUIContent{};
        return record;
    }
    record.m_Text.assign(source->text);
    record.m_Tooltip.assign(source->tooltip);
    record.m_Image = source->image;
    return record;
}
} // namespace

GUIContent& ConvertGUIContent(const GUIContentSource* source)
{
    return ConvertInto(s_Content, source);
}

GUIContent& ConvertPrefixLabelContent(const GUIContentSource* source)
{
    return ConvertInto(s_PrefixLabelContent, source);
}
