#include "tools/Content/SampleBundle.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/GameCode/DestroyObject.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Scripting/ScriptingManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/PreloadData.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"
#include "tools/Content/ContentFields.h"

namespace samplebundle
{
constexpr ManagerIndex kCoreManagers[] = {kPlayerSettingsManager,  kInputManager,
                                          kBuildSettingsManager,   kGraphicsSettingsManager,
                                          kQualitySettingsManager, kRuntimeInitializeOnLoadManager};

struct ObjectDeleter
{
    void operator()(Object* object) const { Object::DestroyAndFree(object); }
};
using ObjectHandle = std::unique_ptr<Object, ObjectDeleter>;

void ApplyPlayerSettings(ContentFields& fields, PlayerSettings& settings)
{
    fields.Read("companyName", settings.companyName);
    fields.Read("productName", settings.productName);
    fields.Read("bundleIdentifier", settings.bundleIdentifier);
    fields.Read("bundleVersion", settings.bundleVersion);
    fields.Read("defaultScreenOrientation", settings.defaultScreenOrientation);
    fields.Read("allowedAutorotateToPortrait", settings.allowedAutorotateToPortrait);
    fields.Read("allowedAutorotateToPortraitUpsideDown", settings.allowedAutorotateToPortraitUpsideDown);
    fields.Read("allowedAutorotateToLandscapeRight", settings.allowedAutorotateToLandscapeRight);
    fields.Read("allowedAutorotateToLandscapeLeft", settings.allowedAutorotateToLandscapeLeft);
    fields.Read("useOSAutorotation", settings.useOSAutorotation);
    fields.Read("defaultScreenWidth", settings.defaultScreenWidth);
    fields.Read("defaultScreenHeight", settings.defaultScreenHeight);
    fields.Read("accelerometerFrequency", settings.accelerometerFrequency);
    fields.Read("iosAppInBackgroundBehavior", settings.iosAppInBackgroundBehavior);
    fields.Read("m_ActiveColorSpace", settings.m_ActiveColorSpace);
    fields.Read("m_MTRendering", settings.m_MTRendering);
    fields.Read("m_MobileMTRendering", settings.m_MobileMTRendering);
    fields.Read("graphicsJobs", settings.graphicsJobs);
    fields.Read("gpuSkinning", settings.gpuSkinning);
    fields.Read("use32BitDisplayBuffer", settings.use32BitDisplayBuffer);
    fields.Read("disableDepthAndStencilBuffers", settings.disableDepthAndStencilBuffers);
    fields.Read("runInBackground", settings.runInBackground);
    fields.Read("submitAnalytics", settings.submitAnalytics);
    fields.Read("m_ShowTessalySplashScreen", settings.m_SplashScreen.m_ShowTessalySplashScreen);
    fields.Read("m_ShowTessalySplashLogo", settings.m_SplashScreen.m_ShowTessalySplashLogo);
}

void ApplyBuildSettings(ContentFields& fields, BuildSettings& settings)
{
    fields.Read("scenes", settings.scenes);
    fields.Read("m_GraphicsAPIs", settings.m_GraphicsAPIs);
    fields.Read("m_Version", settings.m_Version);
    fields.Read("usesOnMouseEvents", settings.usesOnMouseEvents);
    fields.Read("isDebugBuild", settings.isDebugBuild);
    fields.Read("enableDynamicBatching", settings.enableDynamicBatching);
}

void ApplyTimeManager(ContentFields& fields, TimeManager& manager)
{
    float fixedDelta = manager.GetFixedDeltaTime();
    float maximumDelta = manager.GetMaximumDeltaTime();
    float timeScale = manager.GetTimeScale();
    fields.Read("Fixed Timestep", fixedDelta);
    fields.Read("Maximum Allowed Timestep", maximumDelta);
    fields.Read("m_TimeScale", timeScale);
    manager.SetFixedDeltaTime(fixedDelta);
    manager.SetMaximumDeltaTime(maximumDelta);
    manager.SetTimeScale(timeScale);
}

bool ApplyInputManager(ContentFields& fields, InputManager& manager, std::string& error)
{
    const rapidjson::Value* axes = fields.ReadObjectArray("m_Axes");
    if (axes == nullptr)
        return true;
    manager.GetAxes().clear();
    for (const rapidjson::Value& node : axes->GetArray())
    {
        InputAxis axis;
        ContentFields axisFields(node, "InputManager.m_Axes");
        axisFields.Read("m_Name", axis.m_Name);
        axisFields.Read("descriptiveName", axis.descriptiveName);
        axisFields.Read("descriptiveNegativeName", axis.descriptiveNegativeName);
        axisFields.Read("negativeButton", axis.negativeButton);
        axisFields.Read("positiveButton", axis.positiveButton);
        axisFields.Read("altNegativeButton", axis.altNegativeButton);
        axisFields.Read("altPositiveButton", axis.altPositiveButton);
        axisFields.Read("gravity", axis.gravity);
        axisFields.Read("dead", axis.dead);
        axisFields.Read("sensitivity", axis.sensitivity);
        axisFields.Read("snap", axis.snap);
        axisFields.Read("invert", axis.invert);
        axisFields.Read("type", axis.type);
        axisFields.Read("axis", axis.axis);
        axisFields.Read("joyNum", axis.joyNum);
        if (!axisFields.Finish(error))
            return false;
        manager.GetAxes().push_back(axis);
    }
    return true;
}

// The fields the sources may set, per manager class; the other managers take their defaults.
bool ApplyFields(const char* className, const rapidjson::Value& values, Object& manager, std::string& error)
{
    ContentFields fields(values, className);
    if (std::strcmp(className, "PlayerSettings") == 0)
        ApplyPlayerSettings(fields, static_cast<PlayerSettings&>(manager));
    else if (std::strcmp(className, "BuildSettings") == 0)
        ApplyBuildSettings(fields, static_cast<BuildSettings&>(manager));
    else if (std::strcmp(className, "TimeManager") == 0)
        ApplyTimeManager(fields, static_cast<TimeManager&>(manager));
    else if (std::strcmp(className, "QualitySettings") == 0)
        fields.Read("m_CurrentQuality", static_cast<QualitySettings&>(manager).m_CurrentQuality);
    else if (std::strcmp(className, "PravixManager") == 0)
    {
        std::vector<EngineString> names;
        fields.Read("m_AssemblyNames", names);
        static_cast<PravixManager&>(manager).SetAssemblyNames(std::move(names));
    }
    else if (std::strcmp(className, "InputManager") == 0 &&
             !ApplyInputManager(fields, static_cast<InputManager&>(manager), error))
        return false;
    return fields.Finish(error);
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

ObjectHandle NewObject(const ClassTypeRecord* type)
{
    ObjectHandle object(Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault));
    if (object != nullptr)
        object->ResetToDefaults();
    return object;
}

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

// The line (from 1) that holds the byte at the offset.
size_t LineOfOffset(const EngineString& text, size_t offset)
{
    size_t line = 1;
    for (size_t i = 0; i < offset && i < text.size(); i++)
        line += text[i] == '\n' ? 1 : 0;
    return line;
}

// The scene's root game objects, each {"name": ..., "components": [class names]}, stored with their
// components in the order given; every game object gets a transform.
bool WriteScene(const rapidjson::Value* objects, const std::string& path, StagedFiles& files, std::string& error)
{
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    std::vector<GameObject*> created;
    bool valid = true;
    if (objects != nullptr)
    {
        int64_t pathID = 1;
        for (const rapidjson::Value& node : objects->GetArray())
        {
            ContentFields fields(node, "scene object");
            EngineString name("GameObject");
            std::vector<EngineString> components;
            fields.Read("name", name);
            fields.Read("components", components);
            if (!fields.Finish(error))
            {
                valid = false;
                break;
            }
            GameObject* gameObject = CreateGameObjectWithComponents(name.c_str(), "Transform", nullptr);
            created.push_back(gameObject);
            for (const EngineString& component : components)
            {
                if (component != "Transform" && AddComponentByName(*gameObject, component.c_str(), &error) == nullptr)
                {
                    valid = false;
                    break;
                }
            }
            if (!valid)
                break;
            for (size_t c = 0; c < gameObject->GetComponentCount(); c++)
                writer.AddObject(pathID++, gameObject->GetComponentAtIndex(c));
            writer.AddObject(pathID++, *gameObject);
        }
    }
    valid = valid && StageFile(writer, path, files, error);
    for (GameObject* gameObject : created)
        DestroyObjectChecked(gameObject, false);
    return valid;
}

// An asset file whose only object is an empty preload list.
bool WritePreloadFile(const std::string& path, StagedFiles& files, std::string& error)
{
    ObjectHandle preload = NewObject(PreloadData::GetStaticTypeRecord());
    SerializedFileWriter writer(SerializedFileWriter::Options{});
    writer.AddObject(1, *preload);
    return StageFile(writer, path, files, error);
}
} // namespace samplebundle

bool WriteSampleBundle(const char* contentPath, const char* dataFolder, std::string& error)
{
    using namespace samplebundle;
    EngineString text;
    if (!ReadTextFile(text, contentPath))
    {
        error = FormatToString("Could not read '%s'.", contentPath);
        return false;
    }
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError())
    {
        error = FormatToString("%s:%zu: %s", contentPath, LineOfOffset(text, document.GetErrorOffset()),
                               rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    if (!document.IsObject() || !document.HasMember("managers") || !document["managers"].IsObject())
    {
        error = FormatToString("%s: the top level must be an object with a \"managers\" object.", contentPath);
        return false;
    }

    std::vector<ObjectHandle> managers;
    SerializedFileWriter managersWriter(SerializedFileWriter::Options{});
    bool listed[kGlobalManagerCount] = {};
    const BuildSettings* buildSettings = nullptr;
    for (const auto& member : document["managers"].GetObject())
    {
        const char* className = member.name.GetString();
        const std::optional<ManagerIndex> index = GlobalManagerIndexOf(className);
        const ClassTypeRecord* type = index ? FindTypeByName(className, false) : nullptr;
        if (type == nullptr || type->isAbstract)
        {
            error = FormatToString("\"%s\" is not a global manager this build knows.", className);
            return false;
        }
        ObjectHandle manager = NewObject(type);
        if (manager == nullptr || !ApplyFields(className, member.value, *manager, error))
        {
            if (error.empty())
                error = FormatToString("Could not create \"%s\".", className);
            return false;
        }
        if (*index == kBuildSettingsManager)
            buildSettings = static_cast<const BuildSettings*>(manager.get());
        listed[*index] = true;
        managersWriter.AddObject(*index + 1, *manager);
        managers.push_back(std::move(manager));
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
    if (buildSettings->scenes.empty())
    {
        error = "The build settings must list at least one scene: start-up loads the first.";
        return false;
    }

    const std::string folder = dataFolder;
    StagedFiles files;
    const rapidjson::Value* sceneSources =
        document.HasMember("scenes") && document["scenes"].IsObject() ? &document["scenes"] : nullptr;
    for (size_t scene = 0; scene < buildSettings->scenes.size(); scene++)
    {
        // A scene not described keeps no objects: the scene manager gives it default level managers.
        const char* scenePath = buildSettings->scenes[scene].c_str();
        const rapidjson::Value* objects = nullptr;
        if (sceneSources != nullptr && sceneSources->HasMember(scenePath))
        {
            objects = &(*sceneSources)[scenePath];
            if (!objects->IsArray())
            {
                error =
                    FormatToString("%s: the scene \"%s\" must be an array of game objects.", contentPath, scenePath);
                return false;
            }
        }
        if (!WriteScene(objects, folder + FormatToString("/level%zu", scene), files, error) ||
            !WritePreloadFile(folder + FormatToString("/sharedassets%zu.assets", scene), files, error))
            return false;
    }
    // The managers last, so that a write that fails part way leaves no bundle that start-up would take.
    return StageFile(managersWriter, folder + "/globalgamemanagers", files, error) &&
           WritePreloadFile(folder + "/globalgamemanagers.assets", files, error) &&
           WriteStagedFiles(folder, files, error);
}
