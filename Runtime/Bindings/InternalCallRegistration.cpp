#include "Runtime/Bindings/InternalCallRegistration.h"

#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/CameraBindings.h"
#include "Runtime/Bindings/CanvasBindings.h"
#include "Runtime/Bindings/CanvasRendererBindings.h"
#include "Runtime/Bindings/ComponentBindings.h"
#include "Runtime/Bindings/DebugBindings.h"
#include "Runtime/Bindings/FontBindings.h"
#include "Runtime/Bindings/GameObjectBindings.h"
#include "Runtime/Bindings/GradientBindings.h"
#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/LayerMaskBindings.h"
#include "Runtime/Bindings/MathfBindings.h"
#include "Runtime/Bindings/Matrix4x4Bindings.h"
#include "Runtime/Bindings/ObjectBindings.h"
#include "Runtime/Bindings/PlayerPrefsBindings.h"
#include "Runtime/Bindings/PravixBehaviourBindings.h"
#include "Runtime/Bindings/QuaternionBindings.h"
#include "Runtime/Bindings/RandomBindings.h"
#include "Runtime/Bindings/RectTransformBindings.h"
#include "Runtime/Bindings/ResourcesBindings.h"
#include "Runtime/Bindings/SceneBindings.h"
#include "Runtime/Bindings/ScreenBindings.h"
#include "Runtime/Bindings/ScriptEventBindings.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/Bindings/Texture2DBindings.h"
#include "Runtime/Bindings/TextureBindings.h"
#include "Runtime/Bindings/TimeBindings.h"
#include "Runtime/Bindings/TouchScreenKeyboardBindings.h"
#include "Runtime/Bindings/TransformBindings.h"
#include "Runtime/Bindings/UIVertexStreams.h"
#include "Runtime/Bindings/UnhandledExceptionHandlerBindings.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCallList.h"

void RegisterAllInternalCalls()
{
    const TessalyEngine::InternalCallEntry entries[] = {TESSALY_INTERNAL_CALLS(TESSALY_INTERNAL_CALL_ENTRY)};
    for (const TessalyEngine::InternalCallEntry& entry : entries)
        RegisterInternalCall(entry.name, entry.function);
}
