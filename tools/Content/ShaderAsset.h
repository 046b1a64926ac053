#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Transfer/TypeTree.h"

class GlslProgramCheck;
class SerializedFileWriter;

// Builds a shader asset from its source (see content/README.md): the Shader's fields in their JSON form,
// and its programs' texts, each giving a vertex and a fragment entry of the program blob of every platform
// (GLSL ES for shader compiler platform 9, GLSL ES 1.00 for 5 when the programs give it, Metal for 14), one
// LZ4 block per platform. With a check every OpenGL ES text must compile and link on it; without one
// (null) the texts are written unchecked. False with a message naming the file, the line and the problem.
bool BuildShaderAsset(const char* sourcePath, GlslProgramCheck* check, TypeTree& tree, dynamic_array<uint8_t>& data,
                      std::string& error);

// The asset added to a file being written, at the given local id.
bool AddShaderAsset(const char* sourcePath, GlslProgramCheck* check, int64_t localIdentifier,
                    SerializedFileWriter& writer, std::string& error);

// The asset as a serialized file holding the Shader at local id 1; nothing is written on failure.
bool WriteShaderAsset(const char* sourcePath, GlslProgramCheck* check, const char* outputPath, std::string& error);

// What a shader source declares for the materials that use it: its parsed form's name (else its object
// name) and the names of its properties.
struct ShaderDeclarations
{
    std::string name;
    std::set<std::string> properties;
};
bool ReadShaderDeclarations(const char* sourcePath, ShaderDeclarations& declarations, std::string& error);
