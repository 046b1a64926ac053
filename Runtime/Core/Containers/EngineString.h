#pragma once
#include <string>

#include "Runtime/Core/Containers/LabelledStlAllocator.h"

// The string of engine interfaces, paths, log texts and serialized names.
using EngineString = std::basic_string<char, std::char_traits<char>, LabelledStlAllocator<char, kMemString>>;
// For strings that live only during one operation; served by the calling thread's temp stack.
using TempString = std::basic_string<char, std::char_traits<char>, LabelledStlAllocator<char, kMemTempAlloc>>;
