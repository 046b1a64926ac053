#include "tools/Content/SampleBundle.h"

#include <cinttypes>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "Platform/iOS/Bundle.h"
#include "Platform/iOS/PropertyList.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Camera/RenderLoops/LightVolumeGeometry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Graphics/Mesh/Mesh.h"
#include "Runtime/Scenes/BuiltinResourceList.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/PreloadData.h"
#include "tools/Content/ContentEngine.h"
#include "tools/Content/ContentObjects.h"
#include "tools/Content/GlslProgramCheck.h"
#include "tools/Content/ShaderAsset.h"

namespace samplebundle
{
// The shaders of the built-in resources: the error and clear shaders at the ids the engine's table
// gives them, those the graphics settings name by reference, and those found by name through the
// shader registry (the GUI texture and text, the canvases' shaders, the stencil-write and depth-normals combining
// shaders, the UI toolkit's widget shaders, the touch controls' sprite shader).
struct BuiltinShaderSource
{
    const char* file;
    int64_t localIdentifier;
};
constexpr BuiltinShaderSource kBuiltinShaders[] = {{"Internal-ErrorShader", 17},
                                                   {"Internal-Clear", 68},
                                                   {"Internal-ScreenSpaceShadows", 70},
                                                   {"Internal-DepthNormalsTexture", 71},
                                                   {"Internal-GUITexture", 72},
                                                   {"Internal-GUIText", 120},
                                                   {"UI-Default", 73},
                                                   {"UI-DefaultETC1", 74},
                                                   {"Internal-Halo", 75},
                                                   {"Internal-CubeCopy", 76},
                                                   {"Internal-CubeBlur", 77},
                                                   {"Internal-CubeBlend", 78},
                                                   {"Internal-BlitCopy", 79},
                                                   {"Internal-BlitCopyDepth", 80},
                                                   {"Internal-DeferredShading", 81},
                                                   {"Internal-StencilWrite", 82},
                                                   {"Internal-DeferredReflections", 83},
                                                   {"Internal-CombineDepthNormals", 84},
                                                   {"Internal-PrePassLighting", 85},
                                                   {"Internal-MotionVectors", 86},
                                                   {"Kite-Plain", 87},
                                                   {"Kite-Plain1", 88},
                                                   {"Kite-Plain2", 89},
                                                   {"Kite-Plain3", 90},
                                                   {"Kite-PlainMaskClip", 91},
                                                   {"Kite-PlainLegacyClip", 92},
                                                   {"Kite-Text", 93},
                                                   {"Kite-Text1", 94},
                                                   {"Kite-Text2", 95},
                                                   {"Kite-Text3", 96},
                                                   {"Kite-TextMaskClip", 97},
                                                   {"Kite-TextLegacyClip", 98},
                                                   {"Helm-TouchSprite", 135}};

// The built-in resources' objects written from a source of their own when it is there: the player's
// default GUI skin, its script and its images, at the ids the engine's table gives their names.
constexpr const char* kBuiltinObjectsSource = "Builtin/GameSkin.tessaly";

// The light volumes deferred lights draw, as meshes of the built-in resources at the ids the engine's
// table gives their names.
struct BuiltinVolumeMesh
{
    const char* name;
    int64_t localIdentifier;
    int sphereSubdivisions;
};
// The fine sphere is subdivided once: it bounds the range within 7 % with 80 triangles. A rasterizer that
// works in blocks shades the blocks along every edge once per triangle touching them, so the 320 triangles of
// a second subdivision cost a large light more than the 4 % of its pixels they save.
constexpr BuiltinVolumeMesh kBuiltinVolumeMeshes[] = {
    {"icosphere.fbx", 10211, 1}, {"icosahedron.fbx", 10212, 0}, {"pyramid.fbx", 10213, -1}};

// Live meshes for the writer, destroyed once the file is laid out.
class VolumeMeshes
{
public:
    explicit VolumeMeshes(SerializedFileWriter& writer)
    {
        for (const BuiltinVolumeMesh& volume : kBuiltinVolumeMeshes)
        {
            const LightVolumeGeometry shape = volume.sphereSubdivisions >= 0
                                                  ? BuildLightVolumeSphere(volume.sphereSubdivisions)
                                                  : BuildLightVolumePyramid();
            auto* mesh = static_cast<Mesh*>(
                Object::Produce(Mesh::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
            mesh->ResetToDefaults();
            mesh->SetName(volume.name);
            mesh->SetVertices(shape.vertices.data(), shape.vertices.size());
            mesh->SetSubMeshCount(1, false);
            mesh->SetIndices(shape.indices.data(), uint32_t(shape.indices.size()), 0, kPrimitiveTriangles,
                             Mesh::kIndicesAre16Bit);
            mesh->RecalculateBounds();
            writer.AddObject(volume.localIdentifier, *mesh);
            m_Meshes.push_back(mesh);
        }
    }
    ~VolumeMeshes()
    {
        for (Mesh* mesh : m_Meshes)
            Object::DestroyAndFree(mesh);
    }
    VolumeMeshes(const VolumeMeshes&) = delete;
    VolumeMeshes& operator=(const VolumeMeshes&) = delete;

private:
    std::vector<Mesh*> m_Meshes;
};

constexpr ManagerIndex kCoreManagers[] = {kPlayerSettingsManager,  kInputManager,
                                          kBuildSettingsManager,   kGraphicsSettingsManager,
                                          kQualitySettingsManager, kRuntimeInitializeOnLoadManager};

// The files of the bundle, laid out in memory first: sources with a mistake anywhere write nothing.
struct StagedFile
{
    std::string path;
    dynamic_array<uint8_t> bytes;
};
using StagedFiles = std::vector<StagedFile>;

bool StageFile(SerializedFileWriter& writer, const std::string& path, StagedFiles& files, std::string& error)
{
    dynamic_array<uint8_t> bytes = writer.Write();
    if (bytes.empty())
    {
        error = "Could not lay out '" + path + "'.";
        return false;
    }
    files.push_back(StagedFile{path, std::move(bytes)});
    return true;
}

// Clips keep their sounds in "<file>.resource" beside the file that stores them, "<name>.assets" giving
// "<name>.resource".
std::string ResourceFileNameOf(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::string assets = ".assets";
    if (name.size() > assets.size() && name.compare(name.size() - assets.size(), assets.size(), assets) == 0)
        name.resize(name.size() - assets.size());
    return name + ".resource";
}

// The resource file of the converted objects, when any of them stores bytes there.
void StageResourceFile(const ContentObjects& objects, const std::string& path, StagedFiles& files)
{
    if (objects.ResourceBytes().empty())
        return;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    dynamic_array<uint8_t> bytes(objects.ResourceBytes());
    files.push_back(StagedFile{folder + ResourceFileNameOf(path), std::move(bytes)});
}

bool WriteStagedFiles(const std::string& folder, const StagedFiles& files, std::string& error)
{
    if (!CreateDirectoryRecursive((folder + "/Managed").c_str()))
    {
        error = "Could not create '" + folder + "/Managed'.";
        return false;
    }
    for (const StagedFile& file : files)
    {
        if (!WriteBytesToFile(file.bytes.data(), file.bytes.size(), file.path.c_str()))
        {
            error = "Could not write '" + file.path + "'.";
            return false;
        }
    }
    return true;
}

std::optional<ManagerIndex> GlobalManagerIndexOf(const char* className)
{
    for (int i = 0; i < kGlobalManagerCount; i++)
    {
        const auto index = static_cast<ManagerIndex>(i);
        if (std::strcmp(GameManagerClassName(index), className) == 0)
            return index;
    }
    return std::nullopt;
}

// The folder that holds the file: "." for a bare file name.
std::string ParentFolder(const char* path)
{
    const std::string text = path;
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

// The bundle's info file, beside "Data": the identity the player settings give, which the cloud
// services read from the bundle as on the device.
void StageInfoFile(const JsonValue& playerSettings, const std::string& dataFolder, StagedFiles& files)
{
    ios::PropertyListValue info = ios::PropertyListValue::Dictionary();
    const auto addEntry = [&](const char* member, const char* key)
    {
        if (playerSettings.IsObject() && playerSettings.HasMember(member) && playerSettings[member].IsString())
            info.Add(key, ios::PropertyListValue::String(playerSettings[member].GetString()));
    };
    addEntry("bundleIdentifier", "CFBundleIdentifier");
    addEntry("bundleVersion", "CFBundleShortVersionString");
    addEntry("bundleVersion", "CFBundleVersion");
    const std::string text = ios::WritePropertyList(info);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.assign(reinterpret_cast<const uint8_t*>(text.data()),
                 reinterpret_cast<const uint8_t*>(text.data()) + text.size());
    files.push_back(StagedFile{ParentFolder(dataFolder.c_str()) + "/" + ios::Bundle::kInfoFileName, std::move(bytes)});
}

bool ParseSource(const std::string& path, JsonSourceDocument& document, std::string& error)
{
    EngineString text;
    if (!ReadTextFile(text, path.c_str()))
    {
        error = FormatToString("Could not read '%s'.", path.c_str());
        return false;
    }
    if (!document.Parse(text.c_str(), text.size()))
    {
        error = FormatToString("%s:%zu: %s", path.c_str(), document.ErrorLine(), document.ErrorReason());
        return false;
    }
    return true;
}

// One source file of objects: its list, or {"externals": [source paths], "objects": [...]}.
struct ObjectSource
{
    std::string path;
    JsonSourceDocument document;
    std::vector<std::string> externals;
    std::vector<ContentObjects::Declared> declared;
};

// The source paths of an "externals" member (relative to the content folder); false when it is not
// a list of strings.
bool ReadExternals(const JsonSourceDocument& document, const JsonValue& root, const std::string& path,
                   std::vector<std::string>& externals, std::string& error)
{
    const auto member = root.FindMember("externals");
    if (member == root.MemberEnd())
        return true;
    if (!member->value.IsArray())
    {
        error = FormatToString("%s:%zu: \"externals\" must be a list of source paths", path.c_str(),
                               document.LineOf(member->value));
        return false;
    }
    for (const JsonValue& external : member->value.GetArray())
    {
        if (!external.IsString())
        {
            error = FormatToString("%s:%zu: \"externals\" must be a list of source paths", path.c_str(),
                                   document.LineOf(external));
            return false;
        }
        externals.emplace_back(external.GetString(), external.GetStringLength());
    }
    return true;
}

bool ReadObjectSource(const std::string& contentFolder, const std::string& name, ObjectSource& source,
                      std::string& error)
{
    source.path = contentFolder + "/" + name;
    if (!ParseSource(source.path, source.document, error))
        return false;
    const JsonValue& root = source.document.Root();
    const JsonValue* objects = &root;
    if (root.IsObject())
    {
        for (const auto& member : root.GetObject())
        {
            if (std::strcmp(member.name.GetString(), "externals") != 0 &&
                std::strcmp(member.name.GetString(), "objects") != 0)
            {
                error = FormatToString("%s:%zu: unknown key \"%s\" of a source", source.path.c_str(),
                                       source.document.LineOf(member.value), member.name.GetString());
                return false;
            }
        }
        const auto found = root.FindMember("objects");
        if (found == root.MemberEnd())
        {
            error = FormatToString("%s:%zu: a source object needs its \"objects\"", source.path.c_str(),
                                   source.document.LineOf(root));
            return false;
        }
        objects = &found->value;
        if (!ReadExternals(source.document, root, source.path, source.externals, error))
            return false;
    }
    return ContentObjects::Declare(source.document, *objects, source.path, contentFolder, source.declared, error);
}

bool IsBuiltinResources(const std::string& name)
{
    return CompareIgnoreCaseAscii(name.c_str(), BuiltinResourceList::kFilePath) == 0;
}

// Where each source's objects are written: the shared global assets source into
// "globalgamemanagers.assets", a scene's own asset source into its "sharedassets<i>.assets".
struct BuiltFile
{
    std::string source;
    std::string file;
    const ObjectSource* objects;
};

// The externals of a source as the converter and the writer take them: each must be one of the
// sources the file may reach.
bool ResolveExternals(const ObjectSource& source, const std::vector<BuiltFile>& reachable,
                      std::vector<ContentObjects::External>& externals, SerializedFileWriter::Options& options,
                      std::string& error)
{
    for (const std::string& name : source.externals)
    {
        const BuiltFile* built = nullptr;
        for (const BuiltFile& candidate : reachable)
        {
            if (candidate.source == name || (IsBuiltinResources(name) && IsBuiltinResources(candidate.source)))
                built = &candidate;
        }
        if (built == nullptr)
        {
            error = FormatToString("%s: the external \"%s\" is not a source this file can reference "
                                   "(the built-in resources; from a scene's files also the global assets of "
                                   "bundle.json, and from the scene itself its one asset source)",
                                   source.path.c_str(), name.c_str());
            return false;
        }
        externals.push_back(ContentObjects::External{built->objects->path, &built->objects->declared});
        options.externals.push_back(built->file);
    }
    return true;
}

// The scripts the scripting manager lists: objects of the global assets source, which start-up loads
// with the managers, so that a script component finds its script loaded when its file is read.
struct ListedScripts
{
    std::string source;
    std::set<int64_t> pathIDs;
    // The global assets themselves, whose script assets (scriptable objects) name the scripts locally.
    const ObjectSource* objects = nullptr;
};

// Every script component of the source names a listed script; converted sources only, whose
// references are known to reach existing objects.
bool CheckScriptsListed(const ObjectSource& source, const ListedScripts& listed, std::string& error)
{
    for (const ContentObjects::Declared& object : source.declared)
    {
        const auto [fileID, pathID] = ContentObjects::ScriptReferenceOf(object);
        if (pathID == 0 || fileID < 0 || static_cast<size_t>(fileID) > source.externals.size())
            continue;
        const bool global =
            fileID > 0 ? source.externals[static_cast<size_t>(fileID - 1)] == listed.source : &source == listed.objects;
        if (!global || listed.pathIDs.count(pathID) == 0)
        {
            error = FormatToString("%s:%zu: object %" PRId64 " (%s): its \"m_Script\" is not a script the scripting "
                                   "manager lists (\"m_Scripts\" of PravixManager, objects of the global assets)",
                                   source.path.c_str(),
                                   object.fields != nullptr ? source.document.LineOf(*object.fields) : 0, object.pathID,
                                   object.type->name);
            return false;
        }
    }
    return true;
}

// An asset file: the preload list at local id 1, then the source's objects.
bool WriteAssetFile(const ObjectSource* source, const std::vector<BuiltFile>& reachable, const ListedScripts& scripts,
                    GlslProgramCheck& glsl, const std::string& path, StagedFiles& files, std::string& error)
{
    ContentObjects objects(glsl);
    objects.SetResourceFileName(ResourceFileNameOf(path));
    SerializedFileWriter::Options options;
    std::vector<ContentObjects::External> externals;
    if (!objects.AddDefault(*PreloadData::GetStaticTypeRecord(), 1, error))
        return false;
    if (source != nullptr)
    {
        for (const ContentObjects::Declared& object : source->declared)
        {
            if (object.pathID == 1)
            {
                error = FormatToString("%s: the local id 1 of an asset file is its preload list", source->path.c_str());
                return false;
            }
        }
        if (!ResolveExternals(*source, reachable, externals, options, error) ||
            !objects.Convert(source->document, source->declared, source->path, externals, error) ||
            !CheckScriptsListed(*source, scripts, error))
            return false;
    }
    SerializedFileWriter writer(options);
    objects.AddTo(writer);
    StageResourceFile(objects, path, files);
    return StageFile(writer, path, files, error);
}

// A scene: its level from its source, and its shared assets from the one asset source it names other
// than the global assets and the built-in resources, which both may reference.
bool WriteScene(const std::string& contentFolder, const std::string& scenePath, size_t buildIndex,
                const std::vector<BuiltFile>& global, const BuiltFile& builtin, const ListedScripts& scripts,
                GlslProgramCheck& glsl, const std::string& folder, StagedFiles& files, std::string& error)
{
    ObjectSource scene;
    if (!ReadObjectSource(contentFolder, scenePath, scene, error))
        return false;
    const std::string sharedAssets = FormatToString("sharedassets%zu.assets", buildIndex);
    std::vector<BuiltFile> shared = global;
    shared.push_back(builtin);
    std::vector<BuiltFile> reachable = shared;
    ObjectSource assets;
    std::string assetsName;
    bool hasAssets = false;
    for (const std::string& name : scene.externals)
    {
        if ((!global.empty() && name == global.front().source) || (hasAssets && name == assetsName) ||
            IsBuiltinResources(name))
            continue;
        if (hasAssets)
        {
            error = FormatToString("%s: a scene's externals name one asset source besides the global assets",
                                   scene.path.c_str());
            return false;
        }
        if (!ReadObjectSource(contentFolder, name, assets, error))
            return false;
        hasAssets = true;
        assetsName = name;
        reachable.push_back(BuiltFile{name, sharedAssets, &assets});
    }
    const std::string level = folder + FormatToString("/level%zu", buildIndex);
    ContentObjects objects(glsl);
    objects.SetResourceFileName(ResourceFileNameOf(level));
    SerializedFileWriter::Options options;
    std::vector<ContentObjects::External> externals;
    if (!ResolveExternals(scene, reachable, externals, options, error) ||
        !objects.Convert(scene.document, scene.declared, scene.path, externals, error) ||
        !CheckScriptsListed(scene, scripts, error))
        return false;
    SerializedFileWriter writer(options);
    objects.AddTo(writer);
    StageResourceFile(objects, level, files);
    return StageFile(writer, level, files, error) && WriteAssetFile(hasAssets ? &assets : nullptr, shared, scripts,
                                                                    glsl, folder + "/" + sharedAssets, files, error);
}

// The scene paths of the build settings' source; the converter has checked that they are strings.
std::vector<std::string> ScenePaths(const JsonValue* buildSettings)
{
    std::vector<std::string> paths;
    if (buildSettings == nullptr || !buildSettings->IsObject())
        return paths;
    const auto scenes = buildSettings->FindMember("scenes");
    if (scenes == buildSettings->MemberEnd() || !scenes->value.IsArray())
        return paths;
    for (const JsonValue& scene : scenes->value.GetArray())
        paths.emplace_back(scene.GetString(), scene.GetStringLength());
    return paths;
}
// The managed assemblies of the scripting manager's source; the converter has checked that they are
// strings.
std::vector<EngineString> AssemblyNames(const JsonValue* scriptingManager)
{
    std::vector<EngineString> names;
    if (scriptingManager == nullptr || !scriptingManager->IsObject())
        return names;
    const auto assemblies = scriptingManager->FindMember("m_AssemblyNames");
    if (assemblies == scriptingManager->MemberEnd() || !assemblies->value.IsArray())
        return names;
    for (const JsonValue& name : assemblies->value.GetArray())
        names.emplace_back(name.GetString(), name.GetStringLength());
    return names;
}
// The built-in shaders the sources have, as objects of the built-in resources; their source paths in
// the same order.
std::vector<std::string> DeclareBuiltinShaders(const std::string& contentFolder, ObjectSource& resources)
{
    resources.path = BuiltinResourceList::kFilePath;
    const ClassTypeRecord* shaderType = FindTypeByName("Shader", false);
    std::vector<std::string> paths;
    for (const BuiltinShaderSource& shader : kBuiltinShaders)
    {
        std::string path = contentFolder + "/Shaders/" + shader.file + ".shader.json";
        if (!FileExists(path.c_str()))
            continue;
        resources.declared.push_back(
            ContentObjects::Declared{shader.localIdentifier, shaderType, nullptr, nullptr, path});
        paths.push_back(std::move(path));
    }
    return paths;
}

// The built-in font "Arial.ttf" with its material and texture, at the ids the engine's table of built-in
// resources gives them: the engine makes these itself at start-up, so no file holds them, yet sources may
// reference them in the built-in resources.
void DeclareEngineMadeBuiltins(ObjectSource& resources)
{
    struct EngineMade
    {
        int64_t localIdentifier;
        const char* className;
    };
    constexpr EngineMade kEngineMade[] = {{10100, "Material"}, {10102, "Font"}, {10103, "Texture2D"}};
    for (const EngineMade& made : kEngineMade)
    {
        if (const ClassTypeRecord* type = FindTypeByName(made.className, false))
            resources.declared.push_back(
                ContentObjects::Declared{made.localIdentifier, type, nullptr, nullptr, std::string()});
    }
}

// The scripts the scripting manager's source lists from the global assets, its only external; the
// converter has checked the references.
ListedScripts ScriptsOf(const JsonValue* scriptingManager, const std::vector<std::string>& globalNames)
{
    ListedScripts listed;
    if (globalNames.empty() || scriptingManager == nullptr || !scriptingManager->IsObject())
        return listed;
    listed.source = globalNames.front();
    const auto scripts = scriptingManager->FindMember("m_Scripts");
    if (scripts == scriptingManager->MemberEnd() || !scripts->value.IsArray())
        return listed;
    for (const JsonValue& script : scripts->value.GetArray())
    {
        const auto fileID = script.FindMember("m_FileID");
        const auto pathID = script.FindMember("m_PathID");
        if (fileID != script.MemberEnd() && fileID->value.IsInt() && fileID->value.GetInt() == 1 &&
            pathID != script.MemberEnd() && pathID->value.IsInt64())
            listed.pathIDs.insert(pathID->value.GetInt64());
    }
    return listed;
}
// Each manager at its manager index + 1, the local id start-up loads it by; the build settings and the
// scripting manager found on the way. Every core manager must be listed, none twice.
bool DeclareManagers(const JsonSourceDocument& source, const JsonValue& managers, const char* contentPath,
                     std::vector<ContentObjects::Declared>& declared, const JsonValue*& buildSettings,
                     const JsonValue*& scriptingManager, std::string& error)
{
    bool listed[kGlobalManagerCount] = {};
    for (const auto& member : managers.GetObject())
    {
        const char* className = member.name.GetString();
        const std::optional<ManagerIndex> index = GlobalManagerIndexOf(className);
        const ClassTypeRecord* type = index ? FindTypeByName(className, false) : nullptr;
        if (type == nullptr || type->isAbstract)
        {
            error = FormatToString("%s:%zu: \"%s\" is not a global manager this build knows.", contentPath,
                                   source.LineOf(member.value), className);
            return false;
        }
        if (listed[*index])
        {
            error =
                FormatToString("%s:%zu: \"%s\" is listed twice.", contentPath, source.LineOf(member.value), className);
            return false;
        }
        if (*index == kBuildSettingsManager)
            buildSettings = &member.value;
        if (*index == kPravixManager)
            scriptingManager = &member.value;
        listed[*index] = true;
        declared.push_back(ContentObjects::Declared{*index + 1, type, &member.value, nullptr, std::string()});
    }
    for (ManagerIndex index : kCoreManagers)
    {
        if (!listed[index])
        {
            error =
                FormatToString("The sources must list \"%s\": start-up loads it first.", GameManagerClassName(index));
            return false;
        }
    }
    return true;
}

// The global assets, which every file may reference: the scripts, loaded with the managers. The managers
// may also reference the built-in resources, when "externals" names them.
bool ReadGlobalNames(const JsonSourceDocument& source, const JsonValue& document, const char* contentPath,
                     std::vector<std::string>& externalNames, std::vector<std::string>& globalNames, std::string& error)
{
    if (!ReadExternals(source, document, contentPath, externalNames, error))
        return false;
    for (const std::string& name : externalNames)
    {
        if (!IsBuiltinResources(name))
            globalNames.push_back(name);
    }
    // The global assets keep file 1, where the scripting manager's scripts are.
    if (globalNames.size() > 1 || externalNames.size() > globalNames.size() + 1 ||
        (externalNames.size() == 2 && IsBuiltinResources(externalNames.front())))
    {
        error = FormatToString("%s: \"externals\" names the one source of the global assets and after it, for "
                               "the managers, at most the built-in resources \"%s\"",
                               contentPath, BuiltinResourceList::kFilePath);
        return false;
    }
    return true;
}

// The default resources: the built-in shaders, the volume meshes and the built-in objects when there are any.
bool StageDefaultResources(const std::vector<std::string>& builtinShaders, const ObjectSource& builtinResources,
                           const ObjectSource* builtinObjects, GlslProgramCheck& glsl, const std::string& folder,
                           StagedFiles& files, std::string& error)
{
    SerializedFileWriter resources(SerializedFileWriter::Options{});
    for (size_t shader = 0; shader < builtinShaders.size(); shader++)
    {
        if (!AddShaderAsset(builtinShaders[shader].c_str(), &glsl, builtinResources.declared[shader].pathID, resources,
                            error))
            return false;
    }
    const VolumeMeshes volumes(resources);
    ContentObjects builtinContent(glsl);
    if (builtinObjects != nullptr)
    {
        if (!builtinContent.Convert(builtinObjects->document, builtinObjects->declared, builtinObjects->path, {},
                                    error))
            return false;
        builtinContent.AddTo(resources);
    }
    return StageFile(resources, folder + "/tessaly default resources", files, error);
}
} // namespace samplebundle

bool WriteSampleBundle(const char* contentPath, const char* dataFolder, std::string& error)
{
    using namespace samplebundle;
    JsonSourceDocument source;
    if (!ParseSource(contentPath, source, error))
        return false;
    const JsonValue& document = source.Root();
    if (!document.IsObject() || !document.HasMember("managers") || !document["managers"].IsObject())
    {
        error = FormatToString("%s: the top level must be an object with a \"managers\" object.", contentPath);
        return false;
    }
    std::vector<ContentObjects::Declared> declared;
    const JsonValue* buildSettings = nullptr;
    const JsonValue* scriptingManager = nullptr;
    if (!DeclareManagers(source, document["managers"], contentPath, declared, buildSettings, scriptingManager, error))
        return false;
    const std::string folder = dataFolder;
    const std::string contentFolder = ParentFolder(contentPath);
    std::vector<std::string> externalNames;
    std::vector<std::string> globalNames;
    if (!ReadGlobalNames(source, document, contentPath, externalNames, globalNames, error))
        return false;
    ObjectSource globalAssets;
    std::vector<BuiltFile> global;
    if (!globalNames.empty())
    {
        if (!ReadObjectSource(contentFolder, globalNames.front(), globalAssets, error))
            return false;
        global.push_back(BuiltFile{globalNames.front(), "globalgamemanagers.assets", &globalAssets});
    }
    ObjectSource builtinResources;
    const std::vector<std::string> builtinShaders = DeclareBuiltinShaders(contentFolder, builtinResources);
    DeclareEngineMadeBuiltins(builtinResources);
    ObjectSource builtinObjects;
    const bool hasBuiltinObjects = FileExists((contentFolder + "/" + kBuiltinObjectsSource).c_str());
    if (hasBuiltinObjects && !ReadObjectSource(contentFolder, kBuiltinObjectsSource, builtinObjects, error))
        return false;
    if (!StartContentScripting(AssemblyNames(scriptingManager), error))
        return false;
    GlslProgramCheck glsl;
    ContentObjects managers(glsl);
    SerializedFileWriter::Options managersOptions;
    std::vector<ContentObjects::External> managerExternals;
    for (const std::string& name : externalNames)
    {
        const bool builtin = IsBuiltinResources(name);
        const ObjectSource& objects = builtin ? builtinResources : globalAssets;
        managerExternals.push_back(ContentObjects::External{objects.path, &objects.declared});
        managersOptions.externals.push_back(builtin ? BuiltinResourceList::kFilePath : global.front().file);
    }
    SerializedFileWriter managersWriter(managersOptions);
    if (!managers.Convert(source, declared, contentPath, managerExternals, error))
        return false;
    ListedScripts scripts = ScriptsOf(scriptingManager, globalNames);
    scripts.objects = &globalAssets;
    const std::vector<std::string> scenes = ScenePaths(buildSettings);
    if (scenes.empty())
    {
        error = "The build settings must list at least one scene: start-up loads the first.";
        return false;
    }

    StagedFiles files;
    const BuiltFile builtin{BuiltinResourceList::kFilePath, BuiltinResourceList::kFilePath, &builtinResources};
    for (size_t scene = 0; scene < scenes.size(); scene++)
    {
        if (!WriteScene(contentFolder, scenes[scene], scene, global, builtin, scripts, glsl, folder, files, error))
            return false;
    }
    if (!builtinShaders.empty() &&
        !StageDefaultResources(builtinShaders, builtinResources, hasBuiltinObjects ? &builtinObjects : nullptr, glsl,
                               folder, files, error))
        return false;
    // The managers last, so that a write that fails part way leaves no bundle that start-up would take.
    managers.AddTo(managersWriter);
    StageInfoFile(document["managers"][GameManagerClassName(kPlayerSettingsManager)], folder, files);
    return StageFile(managersWriter, folder + "/globalgamemanagers", files, error) &&
           WriteAssetFile(global.empty() ? nullptr : &globalAssets, {builtin}, scripts, glsl,
                          folder + "/globalgamemanagers.assets", files, error) &&
           WriteStagedFiles(folder, files, error);
}
