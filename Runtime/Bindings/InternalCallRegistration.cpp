#include "Runtime/Bindings/InternalCallRegistration.h"

#include <type_traits>

#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/ComponentBindings.h"
#include "Runtime/Bindings/DebugBindings.h"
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
#include "Runtime/Bindings/ResourcesBindings.h"
#include "Runtime/Bindings/SceneBindings.h"
#include "Runtime/Bindings/ScreenBindings.h"
#include "Runtime/Bindings/ScriptEventBindings.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/Bindings/TimeBindings.h"
#include "Runtime/Bindings/TouchScreenKeyboardBindings.h"
#include "Runtime/Bindings/TransformBindings.h"
#include "Runtime/Bindings/UnhandledExceptionHandlerBindings.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "managed/engine/InternalCallList.h"

void RegisterAllInternalCalls()
{
    // The cast to the list's type is what makes a native function that disagrees with its wrapper a
    // compile error.
#define TESSALY_REGISTER_INTERNAL_CALL(function, klass, member, parameters, type)                                      \
    RegisterInternalCall(klass "::" member,                                                                            \
                         reinterpret_cast<const void*>(static_cast<std::add_pointer_t<type>>(&function)));
    TESSALY_INTERNAL_CALLS(TESSALY_REGISTER_INTERNAL_CALL)
#undef TESSALY_REGISTER_INTERNAL_CALL
}
