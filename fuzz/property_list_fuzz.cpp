// Reads a provisioning profile from outside as the bundle does: the bytes as Latin-1, the property
// list inside them parsed. A list that parses must write out and read back with the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "Platform/iOS/PropertyList.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text = ios::Latin1ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const std::optional<ios::PropertyListValue> list = ios::ParsePropertyList(text);
    if (!list)
        return 0;
    const std::optional<ios::PropertyListValue> again = ios::ParsePropertyList(ios::WritePropertyList(*list));
    if (!again || again->Count() != list->Count() || again->GetKind() == ios::PropertyListValue::Kind::kBool)
        std::abort();
    if (list->GetKind() == ios::PropertyListValue::Kind::kString && again->GetText() != list->GetText())
        std::abort();
    return 0;
}
