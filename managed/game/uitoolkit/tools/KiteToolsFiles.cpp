#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/File.h"
#include "managed/engine/Application.h"
#include "managed/engine/Debug.h"
#include "managed/engine/PlayerPrefs.h"
#include "managed/engine/Random.h"
#include "managed/engine/TextEditor.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"

namespace Game
{
namespace
{
// Platforms that keep no files of their own.
constexpr int32_t kNoFilePlatformA = 3;
constexpr int32_t kNoFilePlatformB = 5;

bool s_VolumeLoaded = false;
float s_SoundVolume = 1.0f;

constexpr pravix::TextConstant<"Sound"> SoundVolumeKey{};

// A file name stays inside the persistent folder: no separators, no parent steps.
bool IsPlainFileName(pravix::String* fileName)
{
    return !pravix::String::IsNullOrEmpty(fileName) && fileName->IndexOf(u'/') < 0 && fileName->IndexOf(u'\\') < 0 &&
           !fileName->Contains(pravix::Literal<"..">());
}

// Null without a persistent folder, which would put the file at the top of the file system.
pravix::String* PersistentPath(pravix::String* fileName)
{
    pravix::String* folder = TessalyEngine::Application::GetPersistentDataPath();
    if (pravix::String::IsNullOrEmpty(folder))
        return nullptr;
    return pravix::String::Concat(pravix::String::Concat(folder, KiteTools::KeyCaption(47)), fileName);
}
} // namespace

float KiteTools::GetSoundVolume()
{
    if (!s_VolumeLoaded)
    {
        s_SoundVolume = TessalyEngine::PlayerPrefs::GetFloat(SoundVolumeKey(), 1.0f);
        s_VolumeLoaded = true;
    }
    return s_SoundVolume;
}

void KiteTools::SetSoundVolume(float volume)
{
    if (volume == s_SoundVolume)
        return;
    s_VolumeLoaded = true;
    s_SoundVolume = volume;
    TessalyEngine::PlayerPrefs::SetFloat(SoundVolumeKey(), volume);
}

int32_t KiteTools::RandomRangeInclusive(int32_t min, int32_t max)
{
    return max == min ? min : TessalyEngine::Random::Range(min, max + 1);
}

bool KiteTools::FileAccessAllowed()
{
    const int32_t platform = TessalyEngine::Application::GetPlatform();
    return platform != kNoFilePlatformA && platform != kNoFilePlatformB;
}

bool KiteTools::SaveBytes(pravix::String* fileName, pravix::Array<uint8_t>* bytes)
{
    if (!FileAccessAllowed())
        return false;
    if (!IsPlainFileName(fileName))
    {
        TessalyEngine::Debug::WriteError(
            pravix::String::Concat(pravix::Literal<"Not a plain file name: ">(), fileName));
        return false;
    }
    pravix::String* path = PersistentPath(fileName);
    if (path == nullptr)
        return false;
    if (bytes == nullptr)
    {
        pravix::File::Delete(path);
        return true;
    }
    // The old file stays whole until the new one is complete.
    pravix::String* staging = pravix::String::Concat(path, pravix::Literal<".partial">());
    try
    {
        pravix::File::WriteAllBytes(staging, bytes);
    }
    catch (pravix::IOException* error)
    {
        TessalyEngine::Debug::WriteError(error->GetMessage());
        return false;
    }
    pravix::File::Move(staging, path, true);
    return true;
}

pravix::Array<uint8_t>* KiteTools::LoadBytes(pravix::String* fileName)
{
    if (!FileAccessAllowed() || !IsPlainFileName(fileName))
        return nullptr;
    pravix::String* path = PersistentPath(fileName);
    return path != nullptr && pravix::File::Exists(path) ? pravix::File::ReadAllBytes(path) : nullptr;
}

pravix::String* KiteTools::GetClipboardText()
{
    auto editor = pravix::New<TessalyEngine::TextEditor>();
    editor->Paste();
    return editor->GetText();
}

void KiteTools::SetClipboardText(pravix::String* text)
{
    auto editor = pravix::New<TessalyEngine::TextEditor>();
    editor->SetText(text);
    editor->SelectAll();
    editor->Copy();
}
} // namespace Game
