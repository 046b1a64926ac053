#include "managed/engine/GUILayoutUtility.h"

#include "managed/engine/GUIStyle.h"

namespace TessalyEngine
{
GUIStyle* GUILayoutUtility::GetSpacerStyle()
{
    if (s_SpacerStyle.Get() == nullptr)
        s_SpacerStyle = pravix::New<GUIStyle>();
    s_SpacerStyle->SetStretchWidth(false);
    return s_SpacerStyle.Get();
}
} // namespace TessalyEngine
