#include "Runtime/Player/tests/BundleFixture.h"

#include <cstdlib>
#include <vector>

#include "Runtime/BaseClasses/BatchDelete.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileWriter.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PreloadData.h"

namespace
{
// Written objects are destroyed again: the engine must load its own from the file.
bool WriteAndDestroy(SerializedFileWriter& writer, const std::vector<Object*>& objects, const std::string& path)
{
    const bool written = writer.WriteToFile(path.c_str());
    for (Object* object : objects)
        DestroyObjectByInstanceID(object->GetInstanceID());
    return written;
}

Object* NewObjectOfType(const ClassTypeRecord* type)
{
    Object* object = Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault);
    object->ResetToDefaults();
    return object;
}
} // namespace

BundleFixture::BundleFixture()
{
    char folder[] = "/tmp/tessaly-bundle-XXXXXX";
    if (mkdtemp(folder) != nullptr)
        m_Bundle = folder;
    m_Data = m_Bundle + "/Data";
    CreateDirectoryAtPath(m_Data.c_str());
    CreateDirectoryAtPath((m_Data + "/Managed").c_str());
}

BundleFixture::~BundleFixture()
{
    if (!m_Bundle.empty())
        RemovePathRecursively(m_Bundle.c_str());
}

bool BundleFixture::WriteGlobalGameManagers(const char* firstScene, ManagerAdjustment adjust)
{
    SerializedFileWriter writer{SerializedFileWriter::Options()};
    std::vector<Object*> objects;
    for (int index : {kPlayerSettingsManager, kInputManager, kBuildSettingsManager, kGraphicsSettingsManager,
                      kQualitySettingsManager, kRuntimeInitializeOnLoadManager})
    {
        const ClassTypeRecord* type = GetGameManagerTable().types[index];
        if (type == nullptr)
            return false;
        Object* manager = NewObjectOfType(type);
        if (index == kBuildSettingsManager)
        {
            BuildSettings* buildSettings = static_cast<BuildSettings*>(manager);
            buildSettings->scenes.push_back(firstScene);
            // Data of an engine version the player reads.
            buildSettings->m_Version = "5.6.0f1";
        }
        if (adjust != nullptr)
            adjust(*manager, index);
        writer.AddObject(index + 1, *manager);
        objects.push_back(manager);
    }
    SerializedFileWriter builtin{SerializedFileWriter::Options()};
    return WriteAndDestroy(writer, objects, m_Data + "/globalgamemanagers") &&
           builtin.WriteToFile((m_Data + "/tessaly default resources").c_str());
}

bool BundleFixture::WriteEmptyFirstScene()
{
    SerializedFileWriter scene{SerializedFileWriter::Options()};
    SerializedFileWriter assets{SerializedFileWriter::Options()};
    return scene.WriteToFile((m_Data + "/level0").c_str()) &&
           assets.WriteToFile((m_Data + "/sharedassets0.assets").c_str());
}

bool BundleFixture::WritePreloadData()
{
    SerializedFileWriter writer{SerializedFileWriter::Options()};
    Object* preload = NewObjectOfType(PreloadData::GetStaticTypeRecord());
    writer.AddObject(1, *preload);
    return WriteAndDestroy(writer, {preload}, m_Data + "/globalgamemanagers.assets");
}

void ForgetLoadedBundle()
{
    PersistentManager* manager = PersistentManagerInstance();
    if (manager == nullptr)
        return;
    // Together, as an unload does: one by one in id order a game object could go before a transform below
    // it, which would then tell the freed game object that it left.
    std::vector<int32_t> ids;
    for (int32_t id = 2; id <= manager->GetHighestMappedInstanceID(); id += 2)
        ids.push_back(id);
    DestroyObjectsByInstanceIDs(ids.data(), ids.size());
    CleanupPersistentManager();
}
