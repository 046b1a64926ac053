#include "Runtime/Bindings/ManagedGUIContent.h"

#include "Runtime/IMGUI/GUIContent.h"

namespace
{
GUIContentSource SourceOf(TessalyEngine::GUIContent& content)
{
    pravix::String* text = content.GetText();
    GUIContentSource source;
    source.text = text != nullptr ? text->View() : std::u16string_view();
    return source;
}
} // namespace

const GUIContent& ConvertManagedGUIContent(TessalyEngine::GUIContent* content)
{
    if (content == nullptr)
        return ConvertGUIContent(nullptr);
    const GUIContentSource source = SourceOf(*content);
    return ConvertGUIContent(&source);
}

const GUIContent& ConvertManagedPrefixLabelContent(TessalyEngine::GUIContent* content)
{
    if (content == nullptr)
        return ConvertPrefixLabelContent(nullptr);
    const GUIContentSource source = SourceOf(*content);
    return ConvertPrefixLabelContent(&source);
}
