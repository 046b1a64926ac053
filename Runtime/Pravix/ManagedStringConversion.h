#pragma once
#include <cstddef>
#include <string>

#include "Platform/Pravix/Unicode.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Pravix/ScriptingTypes.h"

using pravix::ConversionFlags;
using pravix::ConversionResult;
using pravix::kConversionOK;
using pravix::kLenientConversion;
using pravix::kSourceExhausted;
using pravix::kSourceIllegal;
using pravix::kStrictConversion;
using pravix::kTargetExhausted;

// The runtime's converters (see Platform/Pravix/Unicode.h for the rules).
using pravix::ConvertUTF16ToUTF8;
using pravix::ConvertUTF8ToUTF16;

// A managed string as UTF-8, unpaired surrogates kept as their 3-byte forms; null gives "".
EngineString ManagedStringToUTF8(ManagedObjectPtr string);

// The same appended to text, converted in the text's own room: a text kept from call to call takes it
// without allocating once it has grown.
void AppendManagedStringUTF8(ManagedObjectPtr string, std::string& text);

// For internal-call parameters, which point at the managed reference.
EngineString ManagedStringParamToUTF8(ManagedObjectPtr* reference);
inline bool ManagedRefIsNull(ManagedObjectPtr* reference)
{
    return *reference == nullptr;
}
