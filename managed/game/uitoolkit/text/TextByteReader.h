#pragma once
#include <cstdint>

#include "Platform/Pravix/Array.h"
#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Dictionary.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/TextAsset.h"
#include "managed/game/core/GameGenericList.h"

namespace Game
{
// Reads UTF-8 text line by line out of a byte buffer, and the two formats kept in such text: key = value
// dictionaries and comma-separated rows whose quoted fields may run over line ends.
class TextByteReader : public pravix::Object
{
    PRAVIX_OBJECT(TextByteReader, pravix::Object)
public:
    using Fields = GameGenericList<pravix::Ref<pravix::String>>;

    explicit TextByteReader(pravix::Array<uint8_t>* bytes) : buffer(bytes) {}
    explicit TextByteReader(TessalyEngine::TextAsset* asset) : buffer(asset->GetBytes()) {}

    // A reader over the whole file; null when it cannot be read.
    static TextByteReader* Open(pravix::String* path);

    bool CanRead() const { return buffer && position < buffer->Length(); }
    pravix::String* ReadLine() { return ReadLine(true); }
    // The text up to the next line feed or carriage return, or null at the end. With skipEmpty every byte
    // below the space is passed over first, so empty lines and the second byte of CR LF yield nothing.
    pravix::String* ReadLine(bool skipEmpty);
    // The "key = value" lines up to the end, both sides trimmed and "\n" in the value a line break; lines
    // starting with "//", without a key or a value are skipped, and a later key replaces an earlier one.
    pravix::Dictionary<pravix::Ref<pravix::String>, pravix::Ref<pravix::String>>* ReadDictionary();
    // The next row's fields, or null at the end. The list is shared and refilled by every call: callers
    // copy what they keep. A field in quotes keeps its commas, "" stands for a quote, and a quote left open
    // at the line's end continues the field on the next line after a line break.
    Fields* ReadCsvRow();

    PRAVIX_FIELD(buffer, pravix::kFieldPublic, pravix::Ref<pravix::Array<uint8_t>>);
    PRAVIX_FIELD(position, pravix::kFieldPublic, int32_t) = 0;

private:
    static inline pravix::Ref<Fields> s_RowFields;
};
} // namespace Game
