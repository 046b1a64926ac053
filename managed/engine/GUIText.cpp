#include "managed/engine/GUIText.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/GUITextCalls.h"
#include "managed/engine/Material.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::GUIText, TessalyEngine::GUIElement, "TessalyEngine.dll", "TessalyEngine", "GUIText")
{
}

namespace TessalyEngine
{
Material* GUIText::GetMaterial()
{
    return pravix::Cast<Material>(InternalCalls::GUITextGetMaterial(this));
}
} // namespace TessalyEngine
