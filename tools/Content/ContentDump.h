#pragma once
#include <string>

#include "Runtime/Core/Containers/EngineString.h"

class SerializedFile;

// The file as the persistent manager loads it; null with the manager's reason, or a plain one when it gives
// none. Main thread.
SerializedFile* OpenSerializedFile(const char* path, std::string& error);

// The objects of a serialized file in the JSON form the scene sources use, indented by four spaces:
// [{"class": ..., "id": ..., "fields": {...}}, ...] in path id order, objects of classes this build
// does not know left out; {"externals": [paths], "objects": [...]} when the file references others. Objects stored
// without type trees are read with their class's layout in this build. False with the reason, naming the object, when
// the file does not open or an object's data do not match its layout. Main thread.
bool SerializedFileToJson(const char* path, EngineString& text, std::string& error);
