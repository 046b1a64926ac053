#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Serialize/Json/JsonDocumentAllocator.h"
#include "Runtime/Transfer/TypeTree.h"

class GlslProgramCheck;
class JsonSourceDocument;
class SerializedFileWriter;
struct ClassTypeRecord;

// The objects of one serialized file, converted from their JSON form in the sources:
//     [{"class": "GameObject", "id": 1, "fields": {...}}, ...]
// Each object's fields are the JSON form of its class (members named as its stored fields), over the
// values of a new object of the class; references are {"m_FileID": 0, "m_PathID": id} to an object
// of the same file, or {"m_FileID": k, ...} to one of the file's k-th external source. A script component's "m_Script"
// names a PravixScript object of the file (its "m_AssemblyName", "m_Namespace" and "m_ClassName"), whose class gives
// the component's further fields; the managed runtime and the scripting manager must be up (see StartContentScripting).
// A Shader, a Texture2D or an AudioClip may take its content from a file instead, {"class", "id", "source": path}
// with the path relative to the content folder: a shader source (see ShaderAsset.h), whose GLSL ES programs must pass
// the check, a PNG with the texture's import settings as its fields (see PngTextureImport.h), or a WAV file with the
// clip's import settings as its fields, whose bytes go into the file's resource file (see WavClipImport.h). A mesh must
// read back whole (see MeshGeometryCheck.h), and a material whose shader is built from a source may save only
// properties that shader declares. A Sprite that gives no "m_RD"."vertices" gets the quad of its texture's picture (see
// SpriteGeometry.h). Main thread: default objects are created and destroyed while converting.
class ContentObjects
{
public:
    // One object of the file: its local id, its class, its fields' JSON form (null: the defaults), and for
    // an object whose content comes from a file the "source" value (null for one the tool declares) and the
    // file's path.
    struct Declared
    {
        int64_t pathID;
        const ClassTypeRecord* type;
        const JsonValue* fields;
        const JsonValue* source;
        std::string sourcePath;
    };

    // Another source file that references of a file name by its index in the file's "externals".
    struct External
    {
        std::string fileName;
        const std::vector<Declared>* declared;
    };

    // The objects' GLSL ES programs pass the check.
    explicit ContentObjects(GlslProgramCheck& glsl) : m_Glsl(glsl) {}

    // The objects of a source array, checked for their classes, unique ids and sources, whose paths are
    // relative to the content folder.
    static bool Declare(const JsonSourceDocument& document, const JsonValue& objects, const std::string& fileName,
                        const std::string& contentFolder, std::vector<Declared>& declared, std::string& error);
    // Converts every declared object; false with "FILE:LINE: reason" at the first mistake, a
    // reference to an object the file does not have naming both objects and the file. A reference's
    // "m_FileID" k above 0 names an object of externals[k - 1].
    bool Convert(const JsonSourceDocument& document, const std::vector<Declared>& declared, const std::string& fileName,
                 const std::vector<External>& externals, std::string& error);
    // The file index and local id a script component's "m_Script" names; a local id of 0 when its
    // fields name none.
    static std::pair<int32_t, int64_t> ScriptReferenceOf(const Declared& object);
    // An object made by the tool itself, under an id of the caller's choosing.
    bool AddDefault(const ClassTypeRecord& type, int64_t pathID, std::string& error);
    void AddTo(SerializedFileWriter& writer) const;
    // The file name clips' sounds are stored in, beside the converted file; set before Convert.
    void SetResourceFileName(std::string name) { m_ResourceFileName = std::move(name); }
    // The resource file's bytes, empty when no object stores any.
    const dynamic_array<uint8_t>& ResourceBytes() const { return m_ResourceBytes; }

    size_t Count() const { return m_Objects.size(); }

private:
    struct Converted
    {
        int64_t pathID;
        const ClassTypeRecord* type;
        TypeTree tree;
        dynamic_array<uint8_t> data;
    };
    // A new object of the class's layout and data, made once per class.
    struct ClassDefaults
    {
        TypeTree tree;
        dynamic_array<uint8_t> data;
    };

    // The managed class a script component's "m_Script" names: assembly, namespace and class name.
    struct ScriptName
    {
        std::string assembly, nameSpace, className;
        auto operator<=>(const ScriptName&) const = default;
    };

    // With a script, the new object is a script component of that script, whose layout holds the
    // script's fields.
    const ClassDefaults* DefaultsOf(const ClassTypeRecord& type, const ScriptName* script, std::string& error);
    // A sprite whose source leaves its geometry out shows its texture's picture, or the rectangle it gives of it,
    // as one quad (see SpriteGeometry.h); the texture must be made from a "source".
    bool FillSpriteQuad(const JsonSourceDocument& document, const Declared& object, const std::string& fileName,
                        const Declared* texture, Converted& converted, std::string& error);
    // The stored data of an object whose content comes from its source file.
    bool ConvertSourced(const JsonSourceDocument& document, const Declared& object, const std::string& fileName,
                        Converted& converted, std::string& error);

    GlslProgramCheck& m_Glsl;
    std::deque<Converted> m_Objects;
    std::string m_ResourceFileName;
    dynamic_array<uint8_t> m_ResourceBytes{kMemTempAlloc};
    std::map<std::pair<const ClassTypeRecord*, ScriptName>, ClassDefaults> m_Defaults;
};
