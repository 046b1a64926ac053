#pragma once
#include <cstddef>
#include <string>

#include "Runtime/Serialize/SerializedFileWriter.h"

// Writes a serialized file again as a file of the newest version in the byte order and with or
// without the type trees the options ask for (their externals are the input's own). Every object
// keeps its local id, its class and its stored data, references into other files included, and the
// file keeps its externals. A rewrite that cannot keep all of it is refused before anything is
// written: objects of a class this build does not know (the reader does not list them), an external
// named by more than its path, two layouts for one class (the written file holds one per class, and
// per script for script components), or
// a script component stored without type trees when the rewrite needs its layout (another byte
// order, or type trees), which only its script knows. False with the reason. Main thread.
bool RelayoutSerializedFile(const char* input, const char* output, SerializedFileWriter::Options options,
                            size_t& written, std::string& error);
