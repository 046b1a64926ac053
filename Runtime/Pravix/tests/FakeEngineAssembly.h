#pragma once
#include <string>
#include <vector>

#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Pravix/ManagedImageList.h"

// A stand-in for the engine's managed assembly "TessalyEngine.dll": the StackTraceUtility and
// TessalyException classes that the bridge finds by name, with switches for the failure paths.
namespace fakeengine
{
class StackTraceUtility : public pravix::Object
{
    PRAVIX_OBJECT(StackTraceUtility, pravix::Object)
public:
    StackTraceUtility() = default;

    static void ExtractStringFromExceptionInternal(pravix::Object* exception, pravix::Ref<pravix::String>& message,
                                                   pravix::Ref<pravix::String>& stackTrace);
    static pravix::String* PostprocessStacktrace(pravix::String* text, bool strip);
    static void SetProjectFolder(pravix::String* folder);
    static pravix::String* ExtractStackTrace();

    static bool s_ExtractThrows;
    static bool s_PostprocessThrows;
    static std::string s_ProjectFolder;
    static std::vector<std::string> s_PostprocessInputs;
};

class TessalyException : public pravix::Exception
{
    PRAVIX_OBJECT(TessalyException, pravix::Exception)
public:
    TessalyException() { SetHResult(static_cast<int32_t>(0x80004003)); }
};

// TessalyEngine.Coroutine: its native pointer is a coroutine record, released when it is finalized.
class Coroutine : public pravix::Object
{
    PRAVIX_OBJECT(Coroutine, pravix::Object)
public:
    Coroutine() = default;
    void Finalize() override;

    void* m_Ptr = nullptr;
};

// Registers the fake assembly and the game's "Game.dll" as the image list and rebuilds the type table.
class ScopedEngineImages
{
public:
    ScopedEngineImages();
    ~ScopedEngineImages();
    ScopedEngineImages(const ScopedEngineImages&) = delete;
    ScopedEngineImages& operator=(const ScopedEngineImages&) = delete;
};
} // namespace fakeengine
