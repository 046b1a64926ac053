#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "managed/engine/Object.h"

namespace TessalyEngine
{
// TessalyEngine.TextAsset: a text or binary file of the game's content, read as text or as its bytes.
class TextAsset : public Object
{
    PRAVIX_OBJECT(TextAsset, Object)
public:
    TextAsset() = default;

    // Up to the first zero byte.
    pravix::String* GetText();
    // Every byte, zero bytes included.
    pravix::Array<uint8_t>* GetBytes();
    pravix::String* ToString() override { return GetText(); }
};
} // namespace TessalyEngine
