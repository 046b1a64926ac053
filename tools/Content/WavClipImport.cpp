#include "tools/Content/WavClipImport.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Platform/FMOD/Decoded.h"
#include "Runtime/Audio/clip/AudioClip.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/Serialize/Json/JsonSourceDocument.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/TypeTreeJson.h"
#include "tools/Content/StoredObjectRead.h"

namespace wavclipimportdetail
{
constexpr const char* kImportSettings[] = {"m_Name", "m_LoadType", "m_PreloadAudioData", "m_LoadInBackground",
                                           "m_Legacy3D"};
constexpr size_t kResourceAlignment = 16;
// The channel count the engine plays at most.
constexpr int kMaxChannels = 8;
// A clip's sound is held whole in memory when it plays; a larger source is surely a mistake.
constexpr std::streamoff kMaxWavBytes = std::streamoff(1) << 30;

bool IsImportSetting(const char* name)
{
    for (const char* listed : kImportSettings)
    {
        if (std::strcmp(name, listed) == 0)
            return true;
    }
    return false;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
    {
        reason = FormatToString("'%s' cannot be opened", path.c_str());
        return false;
    }
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxWavBytes)
    {
        reason = FormatToString("'%s' is larger than a clip's sound may be", path.c_str());
        return false;
    }
    bytes.resize(size_t(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
    {
        reason = FormatToString("'%s' cannot be read", path.c_str());
        return false;
    }
    return true;
}
} // namespace wavclipimportdetail

bool ImportWavClip(const std::string& wavPath, const JsonValue& source, const JsonValue* settings,
                   const TypeTreeJsonSource& where, const TypeTree& tree, const dynamic_array<uint8_t>& defaults,
                   const std::string& resourceFileName, dynamic_array<uint8_t>& resourceBytes,
                   dynamic_array<uint8_t>& data, std::string& error)
{
    using namespace wavclipimportdetail;
    const auto fail = [&](const JsonValue& at, const std::string& reason)
    {
        error = FormatToString("%s:%zu: %s: %s", where.fileName.c_str(), where.document->LineOf(at),
                               where.objectName.c_str(), reason.c_str());
        return false;
    };
    if (settings != nullptr)
    {
        if (!settings->IsObject())
            return fail(*settings, "the import settings of a clip from a WAV file are an object of its fields");
        for (const auto& member : settings->GetObject())
        {
            if (!IsImportSetting(member.name.GetString()))
                return fail(member.value,
                            FormatToString("\"%s\" is not an import setting of a clip from a WAV file (m_Name, "
                                           "m_LoadType, m_PreloadAudioData, m_LoadInBackground, m_Legacy3D)",
                                           member.name.GetString()));
        }
    }
    const JsonValue empty(rapidjson::kObjectType);
    dynamic_array<uint8_t> settled(kMemTempAlloc);
    if (!TypeTreeJsonToData(tree, defaults.data(), defaults.size(), settings != nullptr ? *settings : empty, where,
                            settled, nullptr, error))
        return false;

    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadFile(wavPath, bytes, reason))
        return fail(source, reason);
    FMOD::FloatBuffer samples(FMOD::kMemorySample);
    FMOD::Decoded decoded;
    if (FMOD::ReadWav(bytes.data(), bytes.size(), kMaxChannels, samples, decoded) != FMOD::kOk)
        return fail(source, FormatToString("'%s' is not a WAV file of 1 to %d channels of PCM or float samples",
                                           wavPath.c_str(), kMaxChannels));

    auto* clip = static_cast<AudioClip*>(
        Object::Produce(AudioClip::GetStaticTypeRecord(), 0, kMemBaseObject, kCreateObjectDefault));
    clip->ResetToDefaults();
    if (!ReadStoredObject(*clip, tree, settled))
    {
        Object::DestroyAndFree(clip);
        return fail(source, "the import settings do not read back as the clip's fields");
    }
    const size_t offset = (resourceBytes.size() + kResourceAlignment - 1) / kResourceAlignment * kResourceAlignment;
    if (!resourceBytes.resize_fill(offset + bytes.size(), 0))
    {
        Object::DestroyAndFree(clip);
        return fail(source, "the resource file cannot hold the clip's sound");
    }
    std::memcpy(resourceBytes.data() + offset, bytes.data(), bytes.size());
    clip->m_Channels = decoded.channels;
    clip->m_Frequency = int32_t(decoded.frequency);
    clip->m_BitsPerSample = decoded.bitsPerSample;
    clip->m_Length = float(decoded.frames) / decoded.frequency;
    clip->m_Resource.m_Source = resourceFileName.c_str();
    clip->m_Resource.m_Offset = offset;
    clip->m_Resource.m_Size = bytes.size();
    data.clear();
    WriteObjectToBytes(*clip, data, 0);
    Object::DestroyAndFree(clip);
    return true;
}
