#include "Runtime/Settings/BuildSettings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Runtime/Archive/EngineVersion.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringComparison.h"
#include "Runtime/Transfer/TransferMap.h"

namespace buildsettingsdetail
{
constexpr const char* kSceneFolderPrefix = "Assets/";
constexpr const char* kSceneExtension = ".tessaly";

// A class hash as stored: the class as its id, -1 for none.
struct StoredClassHash
{
    int32_t classID = -1;
    Hash128 hash;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        {
            transfer.OpenField("first", "Type*", &classID, kNoMetaFlags);
            transfer.GetCursor().Node().m_ByteSize = static_cast<int32_t>(sizeof(int32_t));
            transfer.CloseField();
        }
        else if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
        {
            SafeReadTransfer::ConversionFunction conversion = nullptr;
            const int found = transfer.OpenField("first", "Type*", conversion, false);
            if (found != 0)
            {
                if (found > 0)
                    transfer.ReadStoredValue(classID);
                else if (conversion != nullptr)
                    conversion(&classID, transfer);
                transfer.CloseField();
            }
        }
        else
        {
            transfer.Transfer(classID, "first");
        }
        transfer.Transfer(hash, "second");
    }
};

struct StoredScriptHash
{
    Hash128 key;
    Hash128 value;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(key, "first");
        transfer.Transfer(value, "second");
    }
};

const ClassTypeRecord* TypeFromClassID(int32_t classID)
{
    if (classID == -1)
        return nullptr;
    if (const ClassTypeRecord* type = FindTypeByClassID(classID))
        return type;
    return GetTypeRegistry().GetPlaceholderType(classID);
}

bool IsTypeHashLess(const std::pair<const ClassTypeRecord*, Hash128>& a,
                    const std::pair<const ClassTypeRecord*, Hash128>& b)
{
    if (a.first != b.first)
        return std::less<const ClassTypeRecord*>()(a.first, b.first);
    return std::memcmp(a.second.bytes, b.second.bytes, sizeof(a.second.bytes)) < 0;
}

// The first 64-bit word decides, then the second.
bool IsHashKeyLess(const Hash128& a, const Hash128& b)
{
    uint64_t wordsA[2];
    uint64_t wordsB[2];
    std::memcpy(wordsA, a.bytes, sizeof(wordsA));
    std::memcpy(wordsB, b.bytes, sizeof(wordsB));
    return wordsA[0] != wordsB[0] ? wordsA[0] < wordsB[0] : wordsA[1] < wordsB[1];
}

bool EqualsIgnoreCase(const std::string& a, const EngineString& b)
{
    return a.size() == b.size() && CompareIgnoreCaseN(a.c_str(), b.c_str(), a.size()) == 0;
}

// Data older than the oldest readable engine version cannot be interpreted; the player stops.
void CheckStoredVersion(const EngineString& version)
{
    if (IsOlderThan(EngineVersion(version.c_str()), EngineVersion(BuildSettings::kOldestReadableVersion)))
    {
        ErrorString("Incompatible build settings.");
        std::exit(1);
    }
}
} // namespace buildsettingsdetail

ClassTypeRecord BuildSettings::s_TypeRecord;

void BuildSettings::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<BuildSettings>(&GlobalGameManager::s_TypeRecord, kClassID, "BuildSettings", "", false));
}

BuildSettings::BuildSettings(MemLabel label, ObjectCreationMode creationMode)
    : GlobalGameManager(label, creationMode), m_GraphicsAPIs(kMemDynamicArray)
{
}

void BuildSettings::AwakeAfterLoad(AwakeMode)
{
    levelNames.resize(scenes.size());
    for (size_t i = 0; i < scenes.size(); i++)
        levelNames[i] = FormatToString("level%d", static_cast<int>(i));
}

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    using namespace buildsettingsdetail;
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
        return;
    else
    {
        transfer.SetFieldVersion(kTransferVersion);
        transfer.Transfer(scenes, "scenes");
        transfer.Transfer(preloadedPlugins, "preloadedPlugins");
        transfer.Transfer(enabledVRDevices, "enabledVRDevices");
        transfer.Transfer(reservedFlags[0], "reservedFlag0");
        transfer.Transfer(reservedFlags[1], "reservedFlag1");
        transfer.Transfer(reservedFlags[2], "reservedFlag2");
        transfer.Transfer(reservedFlags[3], "reservedFlag3");
        transfer.Transfer(reservedFlags[4], "reservedFlag4");
        transfer.Transfer(reservedFlags[5], "reservedFlag5");
        transfer.Transfer(hasShadows, "hasShadows");
        transfer.Transfer(hasSoftShadows, "hasSoftShadows");
        transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
        transfer.Transfer(reservedFlags[6], "reservedFlag6");
        transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
        transfer.Transfer(isDebugBuild, "isDebugBuild");
        transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
        transfer.Transfer(hasClusterRendering, "hasClusterRendering");
        transfer.Align();
        transfer.Transfer(m_Version, "m_Version");
        transfer.Transfer(m_AuthToken, "m_AuthToken");
        if constexpr (kIsReadingTransfer<TransferFunction>)
            CheckStoredVersion(m_Version);

        std::vector<StoredClassHash> classHashes;
        std::vector<StoredScriptHash> storedScriptHashes;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
        {
            for (const auto& [type, hash] : runtimeClassHashes)
                classHashes.push_back(StoredClassHash{type != nullptr ? type->classID : -1, hash});
            for (const auto& [key, value] : scriptHashes)
                storedScriptHashes.push_back(StoredScriptHash{key, value});
        }
        TransferMap(transfer, classHashes, "runtimeClassHashes");
        TransferMap(transfer, storedScriptHashes, "scriptHashes");
        transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            runtimeClassHashes.clear();
            for (const StoredClassHash& stored : classHashes)
                runtimeClassHashes.emplace_back(TypeFromClassID(stored.classID), stored.hash);
            std::sort(runtimeClassHashes.begin(), runtimeClassHashes.end(), IsTypeHashLess);
            scriptHashes.clear();
            for (const StoredScriptHash& stored : storedScriptHashes)
                scriptHashes.emplace_back(stored.key, stored.value);
        }
    }
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(BuildSettings)

std::string BuildSettings::GetScenePathAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= scenes.size())
        return std::string();
    return std::string(scenes[static_cast<size_t>(index)].c_str(), scenes[static_cast<size_t>(index)].size());
}

int BuildSettings::GetSceneIndexByName(const std::string& name) const
{
    using namespace buildsettingsdetail;
    if (name.find('/') == std::string::npos)
    {
        for (size_t i = 0; i < scenes.size(); i++)
        {
            if (EqualsIgnoreCase(name, StripPathExtension(GetPathLastComponent(scenes[i]))))
                return static_cast<int>(i);
        }
        return -1;
    }
    for (size_t i = 0; i < scenes.size(); i++)
    {
        if (EqualsIgnoreCase(name, scenes[i]))
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < scenes.size(); i++)
    {
        EngineString withoutExtension = StripPathExtension(scenes[i]);
        if (StartsWithIgnoreCase(withoutExtension.c_str(), kSceneFolderPrefix))
            withoutExtension = EngineString(withoutExtension.c_str() + std::strlen(kSceneFolderPrefix));
        if (EqualsIgnoreCase(name, withoutExtension))
            return static_cast<int>(i);
    }
    return -1;
}

std::string BuildSettings::MakeSceneAssetPath(const std::string& name)
{
    using namespace buildsettingsdetail;
    std::string path = StartsWithIgnoreCase(name.c_str(), kSceneFolderPrefix) ? name : kSceneFolderPrefix + name;
    if (!EndsWithIgnoreCase(path.c_str(), path.size(), kSceneExtension, std::strlen(kSceneExtension)))
        path += kSceneExtension;
    return path;
}

Hash128 BuildSettings::GetRuntimeClassHash(const ClassTypeRecord* type) const
{
    const auto found =
        std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), type,
                         [](const std::pair<const ClassTypeRecord*, Hash128>& entry, const ClassTypeRecord* wanted)
                         { return std::less<const ClassTypeRecord*>()(entry.first, wanted); });
    return found != runtimeClassHashes.end() && found->first == type ? found->second : Hash128();
}

Hash128 BuildSettings::GetScriptHash(const Hash128& key) const
{
    const auto found = std::lower_bound(scriptHashes.begin(), scriptHashes.end(), key,
                                        [](const std::pair<Hash128, Hash128>& entry, const Hash128& wanted)
                                        { return buildsettingsdetail::IsHashKeyLess(entry.first, wanted); });
    return found != scriptHashes.end() && found->first == key ? found->second : Hash128();
}

BuildSettings* GetBuildSettings()
{
    return static_cast<BuildSettings*>(GameManagerByIndex(kBuildSettingsManager));
}
