#include "Runtime/Pravix/tests/FakeEngineAssembly.h"

#include "Platform/Pravix/StackTrace.h"
#include "Runtime/Pravix/CoroutineRecord.h"
#include "Runtime/Pravix/EngineManagedTypeTable.h"

PRAVIX_DEFINE_CLASS(fakeengine::StackTraceUtility, pravix::Object, "TessalyEngine.dll", "TessalyEngine",
                    "StackTraceUtility")
{
    c.Method("ExtractStringFromExceptionInternal", &fakeengine::StackTraceUtility::ExtractStringFromExceptionInternal);
    c.Method("PostprocessStacktrace", &fakeengine::StackTraceUtility::PostprocessStacktrace);
    c.Method("SetProjectFolder", &fakeengine::StackTraceUtility::SetProjectFolder);
    c.Method("ExtractStackTrace", &fakeengine::StackTraceUtility::ExtractStackTrace);
}

PRAVIX_DEFINE_CLASS(fakeengine::TessalyException, pravix::Exception, "TessalyEngine.dll", "TessalyEngine",
                    "TessalyException")
{
}

PRAVIX_DEFINE_CLASS(fakeengine::Coroutine, pravix::Object, "TessalyEngine.dll", "TessalyEngine", "Coroutine") {}

namespace fakeengine
{
void Coroutine::Finalize()
{
    HandCoroutineReleaseToMainThread(static_cast<CoroutineRecord*>(m_Ptr));
}

bool StackTraceUtility::s_ExtractThrows = false;
bool StackTraceUtility::s_PostprocessThrows = false;
std::string StackTraceUtility::s_ProjectFolder;
std::vector<std::string> StackTraceUtility::s_PostprocessInputs;

void StackTraceUtility::ExtractStringFromExceptionInternal(pravix::Object* exception,
                                                           pravix::Ref<pravix::String>& message,
                                                           pravix::Ref<pravix::String>& stackTrace)
{
    if (s_ExtractThrows)
        pravix::Throw(pravix::NewObject<pravix::NotSupportedException>());
    auto* managed = static_cast<pravix::Exception*>(exception);
    message = pravix::String::Concat(pravix::Str(managed->GetClass()->name),
                                     pravix::String::Concat(pravix::Str(": "), managed->GetMessage()));
    stackTrace = managed->GetStackTrace();
}

pravix::String* StackTraceUtility::PostprocessStacktrace(pravix::String* text, bool strip)
{
    if (s_PostprocessThrows)
        pravix::Throw(pravix::NewObject<pravix::InvalidOperationException>());
    s_PostprocessInputs.push_back(text->ToUTF8());
    return pravix::String::Concat(pravix::Str(strip ? "[stripped]" : "[kept]"), text);
}

void StackTraceUtility::SetProjectFolder(pravix::String* folder)
{
    s_ProjectFolder = folder->ToUTF8();
}

pravix::String* StackTraceUtility::ExtractStackTrace()
{
    // Its own frame is not part of the caller's trace.
    return pravix::CaptureStackTrace(nullptr, 0, 1);
}

namespace
{
class FakeImageList : public ManagedImageListService
{
public:
    int GetImageCount() const override { return 2; }
    ManagedImageHandle GetImage(int index) const override
    {
        return index == 0 ? StackTraceUtility::StaticClass()->image : pravix::FindImage("Game.dll");
    }
};

FakeImageList g_Images;
} // namespace

ScopedEngineImages::ScopedEngineImages()
{
    SetManagedImageListService(&g_Images);
    BuildEngineManagedTypeTable();
}

ScopedEngineImages::~ScopedEngineImages()
{
    SetManagedImageListService(nullptr);
    ClearEngineManagedTypeTable();
    StackTraceUtility::s_ExtractThrows = false;
    StackTraceUtility::s_PostprocessThrows = false;
    StackTraceUtility::s_PostprocessInputs.clear();
}
} // namespace fakeengine
