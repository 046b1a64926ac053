#include "managed/engine/TextAsset.h"
#include "managed/engine/EngineClass.h"

#include "managed/engine/InternalCalls/TextAssetCalls.h"

ENGINE_CLASS(TextAsset, TessalyEngine::Object) {}

namespace TessalyEngine
{
pravix::String* TextAsset::GetText()
{
    return InternalCalls::TextAssetGetText(this);
}

pravix::Array<uint8_t>* TextAsset::GetBytes()
{
    return static_cast<pravix::Array<uint8_t>*>(InternalCalls::TextAssetGetBytes(this));
}
} // namespace TessalyEngine
