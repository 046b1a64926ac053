#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/Pravix/InternalCalls.h"
#include "Runtime/Bindings/AnalyticsBindings.h"
#include "Runtime/Bindings/AndroidBindings.h"
#include "Runtime/Bindings/AnimationBindings.h"
#include "Runtime/Bindings/AnimationCurveBindings.h"
#include "Runtime/Bindings/AnimatorBindings.h"
#include "Runtime/Bindings/ApplicationBindings.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Bindings/AudioBindings.h"
#include "Runtime/Bindings/CameraBindings.h"
#include "Runtime/Bindings/CanvasBindings.h"
#include "Runtime/Bindings/CanvasRendererBindings.h"
#include "Runtime/Bindings/ComponentBindings.h"
#include "Runtime/Bindings/CullingGroupBindings.h"
#include "Runtime/Bindings/DebugBindings.h"
#include "Runtime/Bindings/DisplayBindings.h"
#include "Runtime/Bindings/EventBindings.h"
#include "Runtime/Bindings/FontBindings.h"
#include "Runtime/Bindings/GUIBindings.h"
#include "Runtime/Bindings/GUIDrawingBindings.h"
#include "Runtime/Bindings/GUILayerBindings.h"
#include "Runtime/Bindings/GUIStyleBindings.h"
#include "Runtime/Bindings/GUIStyleLayoutBindings.h"
#include "Runtime/Bindings/GUITextBindings.h"
#include "Runtime/Bindings/GUITextureBindings.h"
#include "Runtime/Bindings/GameObjectBindings.h"
#include "Runtime/Bindings/GizmosBindings.h"
#include "Runtime/Bindings/GradientBindings.h"
#include "Runtime/Bindings/GraphicsBindings.h"
#include "Runtime/Bindings/InputBindings.h"
#include "Runtime/Bindings/InternalCallRegistration.h"
#include "Runtime/Bindings/LayerMaskBindings.h"
#include "Runtime/Bindings/LightBindings.h"
#include "Runtime/Bindings/MaterialBindings.h"
#include "Runtime/Bindings/MathfBindings.h"
#include "Runtime/Bindings/Matrix4x4Bindings.h"
#include "Runtime/Bindings/MeshBindings.h"
#include "Runtime/Bindings/MeshFilterBindings.h"
#include "Runtime/Bindings/NetworkBindings.h"
#include "Runtime/Bindings/ObjectBindings.h"
#include "Runtime/Bindings/ParticleSystemBindings.h"
#include "Runtime/Bindings/Physics2DBindings.h"
#include "Runtime/Bindings/PhysicsBindings.h"
#include "Runtime/Bindings/PlayableBindings.h"
#include "Runtime/Bindings/PlayerPrefsBindings.h"
#include "Runtime/Bindings/PravixBehaviourBindings.h"
#include "Runtime/Bindings/QualitySettingsBindings.h"
#include "Runtime/Bindings/QuaternionBindings.h"
#include "Runtime/Bindings/RandomBindings.h"
#include "Runtime/Bindings/RectOffsetBindings.h"
#include "Runtime/Bindings/RectTransformBindings.h"
#include "Runtime/Bindings/RenderTextureBindings.h"
#include "Runtime/Bindings/RendererBindings.h"
#include "Runtime/Bindings/ResourcesBindings.h"
#include "Runtime/Bindings/SceneBindings.h"
#include "Runtime/Bindings/ScreenBindings.h"
#include "Runtime/Bindings/ScriptEventBindings.h"
#include "Runtime/Bindings/ShaderBindings.h"
#include "Runtime/Bindings/SortingLayerBindings.h"
#include "Runtime/Bindings/SpriteBindings.h"
#include "Runtime/Bindings/SpriteRendererBindings.h"
#include "Runtime/Bindings/SystemInfoBindings.h"
#include "Runtime/Bindings/TextAssetBindings.h"
#include "Runtime/Bindings/TextGeneratorBindings.h"
#include "Runtime/Bindings/Texture2DBindings.h"
#include "Runtime/Bindings/TextureBindings.h"
#include "Runtime/Bindings/TimeBindings.h"
#include "Runtime/Bindings/TouchScreenKeyboardBindings.h"
#include "Runtime/Bindings/TransformBindings.h"
#include "Runtime/Bindings/UIVertexStreams.h"
#include "Runtime/Bindings/UnhandledExceptionHandlerBindings.h"
#include "Runtime/Bindings/WWWBindings.h"
#include "managed/engine/InternalCallWrappers.h"

namespace
{
struct ListedCall
{
    const void* native;
    const char* registeredName;
    const char* signature;
};

#define TESSALY_LISTED_CALL(function, klass, member, parameters, type)                                                 \
    ListedCall{reinterpret_cast<const void*>(&::function), klass "::" member,                                          \
               TessalyEngine::InternalCalls::function.Signature()},
const ListedCall kListedCalls[] = {TESSALY_INTERNAL_CALLS(TESSALY_LISTED_CALL)
                                       TESSALY_COMPONENT_QUERY_INTERNAL_CALLS(TESSALY_LISTED_CALL)};
#undef TESSALY_LISTED_CALL
} // namespace

// Each wrapper's signature string is its registered name and a parameter list, and finds the native
// function of its own entry.
TEST(InternalCallRegistration, EveryListedWrapperSignatureResolvesToItsOwnNativeFunction)
{
    pravix::UnregisterAllInternalCalls();
    RegisterAllInternalCalls();
    for (const ListedCall& call : kListedCalls)
    {
        const std::string signature = call.signature;
        EXPECT_EQ(0u, signature.find(std::string(call.registeredName) + "(")) << signature;
        EXPECT_EQ(')', signature.back()) << signature;
        EXPECT_EQ(nullptr, std::strchr(call.signature, ' ')) << signature;
        EXPECT_EQ(call.native, pravix::ResolveInternalCall(call.signature)) << signature;
        EXPECT_EQ(call.native, pravix::ResolveInternalCall(call.registeredName)) << signature;
    }
}
