#include "Platform/Pravix/ClassBuilder.h"
#include "Platform/Pravix/Exceptions.h"
#include "Runtime/Pravix/tests/FakeEngineStandIn.h"

// The rest of what the bridge's type tables look up in "TessalyEngine.dll", beside the fake engine API, so
// that the fake is as complete to the tables as the engine's image and their builds report nothing. What
// the scripting layer calls answers as the engine's own does; the callbacks of other modules are empty.

namespace fakeapi::standins
{
void Callback() {}

// No script class here carries an execution order, a single-instance rule or required components.
int32_t GetDefaultExecutionOrderFor(pravix::Object*)
{
    return 0;
}
pravix::Object* NoType(pravix::Object*)
{
    return nullptr;
}

void ExtractStringFromExceptionInternal(pravix::Object* exception, pravix::Ref<pravix::String>& message,
                                        pravix::Ref<pravix::String>& stackTrace)
{
    auto* managed = static_cast<pravix::Exception*>(exception);
    message = pravix::String::Concat(pravix::Str(managed->GetClass()->name),
                                     pravix::String::Concat(pravix::Str(": "), managed->GetMessage()));
    stackTrace = managed->GetStackTrace();
}
pravix::String* PostprocessStacktrace(pravix::String* text, bool)
{
    return text;
}
void SetProjectFolder(pravix::String*) {}

void MakeMasterEventCurrent(int32_t) {}
void BeginGUI(int32_t, int32_t, int32_t) {}
void EndGUI(int32_t) {}
// Only the GUI's own exit exception ends a pass quietly, and no script here raises it.
bool EndGUIFromException(pravix::Object*)
{
    return false;
}

class TessalyException : public pravix::Exception
{
    PRAVIX_OBJECT(TessalyException, pravix::Exception)
public:
    TessalyException() { SetHResult(static_cast<int32_t>(0x80004003)); }
};
} // namespace fakeapi::standins

PRAVIX_DEFINE_CLASS(fakeapi::standins::TessalyException, pravix::Exception, "TessalyEngine.dll", "TessalyEngine",
                    "TessalyException")
{
}

namespace standin = fakeapi::standins;

FAKE_ENGINE_STAND_IN(Application, "TessalyEngine", "Application")
{
    c.Method("CallLogCallback", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(AsyncOperation, "TessalyEngine", "AsyncOperation") {}
FAKE_ENGINE_STAND_IN(AttributeHelperEngine, "TessalyEngine", "AttributeHelperEngine")
{
    c.Method("GetDefaultExecutionOrderFor", &standin::GetDefaultExecutionOrderFor);
    c.Method("GetParentTypeDisallowingMultipleInclusion", &standin::NoType);
    c.Method("GetRequiredComponents", &standin::NoType);
}
FAKE_ENGINE_STAND_IN(BitStream, "TessalyEngine", "BitStream") {}
FAKE_ENGINE_STAND_IN(Camera, "TessalyEngine", "Camera")
{
    c.Method("FireOnPostRender", &standin::Callback);
    c.Method("FireOnPreCull", &standin::Callback);
    c.Method("FireOnPreRender", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(Canvas, "TessalyEngine", "Canvas")
{
    c.Method("SendWillRenderCanvases", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(CullingGroup, "TessalyEngine", "CullingGroup")
{
    c.Method("SendEvents", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(Display, "TessalyEngine", "Display")
{
    c.Method("FireDisplaysUpdated", &standin::Callback);
    c.Method("RecreateDisplayList", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(Event, "TessalyEngine", "Event")
{
    c.Method("Internal_MakeMasterEventCurrent", &standin::MakeMasterEventCurrent);
}
FAKE_ENGINE_STAND_IN(GenericMixerPlayable, "TessalyEngine.Experimental.Director", "GenericMixerPlayable") {}
FAKE_ENGINE_STAND_IN(ScriptPlayable, "TessalyEngine.Experimental.Director", "ScriptPlayable") {}
FAKE_ENGINE_STAND_IN(Gradient, "TessalyEngine", "Gradient") {}
FAKE_ENGINE_STAND_IN(GUIUtility, "TessalyEngine", "GUIUtility")
{
    c.Method("BeginGUI", &standin::BeginGUI);
    c.Method("EndGUI", &standin::EndGUI);
    c.Method("EndGUIFromException", &standin::EndGUIFromException);
}
FAKE_ENGINE_STAND_IN(HostData, "TessalyEngine", "HostData") {}
FAKE_ENGINE_STAND_IN(Keyframe, "TessalyEngine", "Keyframe") {}
FAKE_ENGINE_STAND_IN(NetworkMessageInfo, "TessalyEngine", "NetworkMessageInfo") {}
FAKE_ENGINE_STAND_IN(NetworkPlayer, "TessalyEngine", "NetworkPlayer") {}
FAKE_ENGINE_STAND_IN(NetworkViewID, "TessalyEngine", "NetworkViewID") {}
FAKE_ENGINE_STAND_IN(RectTransform, "TessalyEngine", "RectTransform")
{
    c.Method("SendReapplyDrivenProperties", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(SendMouseEvents, "TessalyEngine", "SendMouseEvents")
{
    c.Method("DoSendMouseEvents", &standin::Callback);
    c.Method("SetMouseMoved", &standin::Callback);
}
FAKE_ENGINE_STAND_IN(SharedBetweenAnimatorsAttribute, "TessalyEngine", "SharedBetweenAnimatorsAttribute") {}
FAKE_ENGINE_STAND_IN(StackTraceUtility, "TessalyEngine", "StackTraceUtility")
{
    c.Method("ExtractStringFromExceptionInternal", &standin::ExtractStringFromExceptionInternal);
    c.Method("PostprocessStacktrace", &standin::PostprocessStacktrace);
    c.Method("SetProjectFolder", &standin::SetProjectFolder);
}
FAKE_ENGINE_STAND_IN(StateMachineBehaviour, "TessalyEngine", "StateMachineBehaviour") {}
