#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TypeTree.h"

class SerializedFileWriter;

// Builds a shader asset from its source (see content/README.md): the Shader's fields in their JSON form,
// and its programs' texts, each giving a vertex and a fragment entry of the program blob of every platform
// (GLSL ES for shader compiler platform 9, Metal for 14), one LZ4 block per platform. False with a message
// naming the file, the line and the problem.
bool BuildShaderAsset(const char* sourcePath, TypeTree& tree, dynamic_array<uint8_t>& data, std::string& error);

// The asset added to a file being written, at the given local id.
bool AddShaderAsset(const char* sourcePath, int64_t localIdentifier, SerializedFileWriter& writer, std::string& error);

// The asset as a serialized file holding the Shader at local id 1; nothing is written on failure.
bool WriteShaderAsset(const char* sourcePath, const char* outputPath, std::string& error);
