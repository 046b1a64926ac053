#include "Runtime/Bindings/ManagedGUIContent.h"

#include <string_view>

#include "Platform/Pravix/StringView.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/IMGUI/GUIContent.h"
#include "Runtime/Pravix/ManagedObjectBinding.h"
#include "managed/engine/Texture.h"

namespace
{
std::u16string_view ViewOf(pravix::String* text)
{
    return text != nullptr ? text->View() : std::u16string_view();
}

// A destroyed image is none.
int32_t ImageOf(TessalyEngine::GUIContent& content)
{
    Object* native = ManagedObjectGetNative(content.GetImage());
    return native != nullptr ? native->GetInstanceID() : 0;
}

GUIContentSource SourceOf(TessalyEngine::GUIContent& content)
{
    GUIContentSource source;
    source.text = ViewOf(content.GetText());
    source.tooltip = ViewOf(content.GetTooltip());
    source.image = ImageOf(content);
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
