#include "managed/engine/TextAsset.h"

#include "managed/engine/InternalCalls/TextAssetCalls.h"

PRAVIX_DEFINE_CLASS(TessalyEngine::TextAsset, TessalyEngine::Object, "TessalyEngine.dll", "TessalyEngine", "TextAsset")
{
}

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
