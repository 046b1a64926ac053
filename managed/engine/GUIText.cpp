#include "managed/engine/GUIText.h"
#include "managed/engine/EngineClass.h"

#include "Platform/Pravix/Cast.h"
#include "managed/engine/InternalCalls/GUITextCalls.h"
#include "managed/engine/Material.h"

ENGINE_CLASS(GUIText, TessalyEngine::GUIElement) {}

namespace TessalyEngine
{
Material* GUIText::GetMaterial()
{
    return pravix::Cast<Material>(InternalCalls::GUITextGetMaterial(this));
}
} // namespace TessalyEngine
