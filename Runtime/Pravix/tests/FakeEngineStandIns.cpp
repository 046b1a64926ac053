#include "Platform/Pravix/ClassBuilder.h"
#include "Runtime/Pravix/tests/FakeEngineStandIn.h"

// The rest of what the bridge's type table looks up in "TessalyEngine.dll", so that the fake assembly is
// as complete to the table as the engine's image and its build reports nothing. Nothing here is called in
// these tests: each method is the same empty entry, found by its name.

namespace fakeengine::standins
{
void Entry() {}
} // namespace fakeengine::standins

using fakeengine::standins::Entry;

FAKE_ENGINE_STAND_IN(AnimationCurve, "TessalyEngine", "AnimationCurve") {}
FAKE_ENGINE_STAND_IN(Application, "TessalyEngine", "Application")
{
    c.Method("CallLogCallback", &Entry);
}
FAKE_ENGINE_STAND_IN(AsyncOperation, "TessalyEngine", "AsyncOperation") {}
FAKE_ENGINE_STAND_IN(AttributeHelperEngine, "TessalyEngine", "AttributeHelperEngine")
{
    c.Method("GetDefaultExecutionOrderFor", &Entry);
    c.Method("GetParentTypeDisallowingMultipleInclusion", &Entry);
    c.Method("GetRequiredComponents", &Entry);
}
FAKE_ENGINE_STAND_IN(BitStream, "TessalyEngine", "BitStream") {}
FAKE_ENGINE_STAND_IN(Camera, "TessalyEngine", "Camera")
{
    c.Method("FireOnPostRender", &Entry);
    c.Method("FireOnPreCull", &Entry);
    c.Method("FireOnPreRender", &Entry);
}
FAKE_ENGINE_STAND_IN(Canvas, "TessalyEngine", "Canvas")
{
    c.Method("SendWillRenderCanvases", &Entry);
}
FAKE_ENGINE_STAND_IN(Component, "TessalyEngine", "Component") {}
FAKE_ENGINE_STAND_IN(CullingGroup, "TessalyEngine", "CullingGroup")
{
    c.Method("SendEvents", &Entry);
}
FAKE_ENGINE_STAND_IN(Display, "TessalyEngine", "Display")
{
    c.Method("FireDisplaysUpdated", &Entry);
    c.Method("RecreateDisplayList", &Entry);
}
FAKE_ENGINE_STAND_IN(GenericMixerPlayable, "TessalyEngine.Experimental.Director", "GenericMixerPlayable") {}
FAKE_ENGINE_STAND_IN(ScriptPlayable, "TessalyEngine.Experimental.Director", "ScriptPlayable") {}
FAKE_ENGINE_STAND_IN(Gradient, "TessalyEngine", "Gradient") {}
FAKE_ENGINE_STAND_IN(HostData, "TessalyEngine", "HostData") {}
FAKE_ENGINE_STAND_IN(ISerializationCallbackReceiver, "TessalyEngine", "ISerializationCallbackReceiver") {}
FAKE_ENGINE_STAND_IN(Keyframe, "TessalyEngine", "Keyframe") {}
FAKE_ENGINE_STAND_IN(PravixBehaviour, "TessalyEngine", "PravixBehaviour") {}
FAKE_ENGINE_STAND_IN(NetworkMessageInfo, "TessalyEngine", "NetworkMessageInfo") {}
FAKE_ENGINE_STAND_IN(NetworkPlayer, "TessalyEngine", "NetworkPlayer") {}
FAKE_ENGINE_STAND_IN(NetworkViewID, "TessalyEngine", "NetworkViewID") {}
FAKE_ENGINE_STAND_IN(Object, "TessalyEngine", "Object") {}
FAKE_ENGINE_STAND_IN(RectTransform, "TessalyEngine", "RectTransform")
{
    c.Method("SendReapplyDrivenProperties", &Entry);
}
FAKE_ENGINE_STAND_IN(RPC, "TessalyEngine", "RPC") {}
FAKE_ENGINE_STAND_IN(ScriptableObject, "TessalyEngine", "ScriptableObject") {}
FAKE_ENGINE_STAND_IN(SendMouseEvents, "TessalyEngine", "SendMouseEvents")
{
    c.Method("DoSendMouseEvents", &Entry);
    c.Method("SetMouseMoved", &Entry);
}
FAKE_ENGINE_STAND_IN(SerializeField, "TessalyEngine", "SerializeField") {}
FAKE_ENGINE_STAND_IN(SetupCoroutine, "TessalyEngine", "SetupCoroutine")
{
    c.Method("InvokeMember", &Entry);
    c.Method("InvokeMoveNext", &Entry);
}
FAKE_ENGINE_STAND_IN(SharedBetweenAnimatorsAttribute, "TessalyEngine", "SharedBetweenAnimatorsAttribute") {}
FAKE_ENGINE_STAND_IN(StateMachineBehaviour, "TessalyEngine", "StateMachineBehaviour") {}
FAKE_ENGINE_STAND_IN(WaitForEndOfFrame, "TessalyEngine", "WaitForEndOfFrame") {}
FAKE_ENGINE_STAND_IN(WaitForFixedUpdate, "TessalyEngine", "WaitForFixedUpdate") {}
FAKE_ENGINE_STAND_IN(WaitForSeconds, "TessalyEngine", "WaitForSeconds") {}
