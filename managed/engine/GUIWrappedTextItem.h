#pragma once
#include "managed/engine/GUILayoutCell.h"

namespace TessalyEngine
{
class GUIContent;

// TessalyEngine.GUIWrappedTextItem: a layout cell whose height follows from the width it was given,
// for word-wrapped text. Heights given by options are kept.
class GUIWrappedTextItem : public GUILayoutCell
{
    PRAVIX_OBJECT(GUIWrappedTextItem, GUILayoutCell)
public:
    GUIWrappedTextItem() = default;
    GUIWrappedTextItem(GUIStyle* style, GUIContent* content, GUILayoutSizeOptions* options);

    void MeasureWidth() override;
    void MeasureHeight() override;

    PRAVIX_FIELD(content, pravix::kFieldPublic, pravix::Ref<GUIContent>);
    PRAVIX_FIELD(forcedMinHeight, pravix::kFieldPublic, float) = 0.0f;
    PRAVIX_FIELD(forcedMaxHeight, pravix::kFieldPublic, float) = 0.0f;
};
} // namespace TessalyEngine
