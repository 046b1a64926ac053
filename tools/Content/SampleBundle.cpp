#include "tools/Content/SampleBundle.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/PreloadData.h"
#include "tools/Content/ContentObjects.h"

namespace samplebundle
{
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

// The scene's objects from their source, the file at the scene's path below the content folder.
bool WriteScene(const std::string& contentFolder, const char* scenePath, const std::string& levelPath,
                StagedFiles& files, std::string& error)
{
    const std::string source = contentFolder + "/" + scenePath;
    JsonSourceDocument document;
    std::vector<ContentObjects::Declared> declared;
    ContentObjects objects;
    if (!ParseSource(source, document, error) ||
        !ContentObjects::Declare(document, document.Root(), source, declared, error) ||
        !objects.Convert(document, declared, source, error))
        return false;
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    objects.AddTo(writer);
    return StageFile(writer, levelPath, files, error);
}

// An asset file whose only object is an empty preload list.
bool WritePreloadFile(const std::string& path, StagedFiles& files, std::string& error)
{
    ContentObjects objects;
    if (!objects.AddDefault(*PreloadData::GetStaticTypeRecord(), 1, error))
        return false;
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    objects.AddTo(writer);
    return StageFile(writer, path, files, error);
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

    // Each manager at its manager index + 1, the local id start-up loads it by.
    std::vector<ContentObjects::Declared> declared;
    bool listed[kGlobalManagerCount] = {};
    const JsonValue* buildSettings = nullptr;
    for (const auto& member : document["managers"].GetObject())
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
        listed[*index] = true;
        declared.push_back(ContentObjects::Declared{*index + 1, type, &member.value});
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
    ContentObjects managers;
    if (!managers.Convert(source, declared, contentPath, error))
        return false;
    const std::vector<std::string> scenes = ScenePaths(buildSettings);
    if (scenes.empty())
    {
        error = "The build settings must list at least one scene: start-up loads the first.";
        return false;
    }

    const std::string folder = dataFolder;
    const std::string contentFolder = ParentFolder(contentPath);
    StagedFiles files;
    for (size_t scene = 0; scene < scenes.size(); scene++)
    {
        if (!WriteScene(contentFolder, scenes[scene].c_str(), folder + FormatToString("/level%zu", scene), files,
                        error) ||
            !WritePreloadFile(folder + FormatToString("/sharedassets%zu.assets", scene), files, error))
            return false;
    }
    // The managers last, so that a write that fails part way leaves no bundle that start-up would take.
    SerializedFileWriter managersWriter(SerializedFileWriter::Options{});
    managers.AddTo(managersWriter);
    return StageFile(managersWriter, folder + "/globalgamemanagers", files, error) &&
           WritePreloadFile(folder + "/globalgamemanagers.assets", files, error) &&
           WriteStagedFiles(folder, files, error);
}
