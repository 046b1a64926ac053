#pragma once
#include "Platform/Pravix/Object.h"

namespace TessalyEngine
{
class GUIStyle;

// TessalyEngine.GUILayoutUtility: the GUI layout's shared pieces.
class GUILayoutUtility
{
public:
    // The one style of the spaces layout leaves between cells, made on first use; it never stretches,
    // whatever was done to it since.
    static GUIStyle* GetSpacerStyle();

private:
    static inline pravix::Ref<GUIStyle> s_SpacerStyle;
};
} // namespace TessalyEngine
