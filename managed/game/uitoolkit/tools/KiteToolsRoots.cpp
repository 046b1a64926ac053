#include "managed/engine/AudioListener.h"
#include "managed/engine/Color.h"
#include "managed/engine/LayerMask.h"
#include "managed/game/uitoolkit/events/UICamera.h"
#include "managed/game/uitoolkit/tools/KiteTools.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteRoot.h"

namespace Game
{
using TessalyEngine::Camera;
using TessalyEngine::GameObject;
using TessalyEngine::Transform;
using TessalyEngine::Vector3;

namespace
{
// The layer an interface goes on when none is given, and the one tried when the first is not defined.
constexpr const char* kInterfaceLayerName = "UI";
constexpr const char* kFallbackInterfaceLayerName = "Interface";
constexpr const char* kFlatRootName = "UI Root";
constexpr const char* kRoot3DName = "UI Root (3D)";

KiteRoot* FindRoot(Transform* transform, int32_t layer)
{
    if (transform != nullptr)
    {
        if (KiteRoot* root = KiteTools::FindComponentUpwards<KiteRoot>(transform->GetGameObject()))
            return root;
    }
    if (KiteRoot::list == nullptr)
        return nullptr;
    for (int32_t i = 0; i < KiteRoot::list->count; ++i)
    {
        KiteRoot* root = KiteRoot::list->GetAt(i).Get();
        if (TessalyEngine::Object::IsAlive(root) && root->GetGameObject()->GetLayer() == layer)
            return root;
    }
    return nullptr;
}

KitePanel* FindPanelOnLayer(int32_t layer)
{
    if (KitePanel::list == nullptr)
        return nullptr;
    for (int32_t i = 0; i < KitePanel::list->count; ++i)
    {
        KitePanel* panel = KitePanel::list->GetAt(i).Get();
        GameObject* object = panel->GetGameObject();
        if (object->GetHideFlags() == TessalyEngine::kHideFlagsNone && object->GetLayer() == layer)
            return panel;
    }
    return nullptr;
}

int32_t InterfaceLayer()
{
    const int32_t layer = TessalyEngine::LayerMask::NameToLayer(pravix::Str(kInterfaceLayerName));
    return layer != -1 ? layer : TessalyEngine::LayerMask::NameToLayer(pravix::Str(kFallbackInterfaceLayerName));
}

KiteRoot* BuildRoot(bool advanced3D, int32_t layer)
{
    GameObject* object = KiteTools::AddChild(nullptr);
    KiteRoot* root = object->AddComponent<KiteRoot>();
    object->SetLayer(layer);
    object->SetName(pravix::Str(advanced3D ? kRoot3DName : kFlatRootName));
    root->scalingStyle = advanced3D ? 1 : 0;
    return root;
}

// An event camera under the root that alone draws the root's layer, in front of every other camera.
void AddRootCamera(KiteRoot* root, bool advanced3D)
{
    const int32_t layerBit = 1 << (root->GetGameObject()->GetLayer() & 31);
    bool otherClears = false;
    float depth = -1.0f;
    for (const pravix::Ref<Camera>& camera : *KiteTools::FindAllActive<Camera>())
    {
        const TessalyEngine::CameraClearFlags clear = camera->GetClearFlags();
        otherClears =
            otherClears || clear == TessalyEngine::kCameraClearSkybox || clear == TessalyEngine::kCameraClearSolidColor;
        depth = depth > camera->GetDepth() ? depth : camera->GetDepth();
        camera->SetCullingMask(camera->GetCullingMask() & ~layerBit);
    }
    Camera* camera = KiteTools::AddChild<Camera>(root->GetGameObject());
    camera->GetGameObject()->AddComponent<UICamera>();
    camera->SetClearFlags(otherClears ? TessalyEngine::kCameraClearDepth : TessalyEngine::kCameraClearSolidColor);
    camera->SetBackgroundColor(TessalyEngine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    camera->SetCullingMask(layerBit);
    camera->SetDepth(depth + 1.0f);
    if (advanced3D)
    {
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(4.0f);
        camera->GetTransform()->SetLocalPosition(Vector3(0.0f, 0.0f, -700.0f));
    }
    else
    {
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.0f);
        camera->SetNearClipPlane(-10.0f);
        camera->SetFarClipPlane(10.0f);
    }
    if (KiteTools::FindAllActive<TessalyEngine::AudioListener>()->Length() == 0)
        camera->GetGameObject()->AddComponent<TessalyEngine::AudioListener>();
}
} // namespace

KitePanel* KiteTools::CreateUiRoot(bool advanced3D, int32_t layer)
{
    return CreateUiRoot(nullptr, advanced3D, layer);
}

KitePanel* KiteTools::CreateUiRoot(Transform* transform, bool advanced3D, int32_t layer)
{
    // The interface layer from the start, so a root made for it is found again by the next request.
    if (layer == -1)
        layer = InterfaceLayer();
    KiteRoot* root = FindRoot(transform, layer);
    if (root == nullptr)
    {
        if (KitePanel* panel = FindPanelOnLayer(layer))
        {
            if (transform != nullptr)
            {
                transform->SetParent(panel->GetTransform());
                transform->SetLocalScale(Vector3::OneVector());
            }
            return panel;
        }
    }
    if (root != nullptr)
    {
        // A root whose event camera is of the other kind does not serve, nor does the transform below it.
        UICamera* eventCamera = root->GetGameObject()->GetComponentInChildren<UICamera>();
        if (eventCamera != nullptr && eventCamera->GetCachedCamera()->GetOrthographic() == advanced3D)
        {
            root = nullptr;
            transform = nullptr;
        }
    }
    if (root == nullptr)
        root = BuildRoot(advanced3D, layer);

    KitePanel* panel = root->GetGameObject()->GetComponentInChildren<KitePanel>();
    if (panel == nullptr)
    {
        AddRootCamera(root, advanced3D);
        panel = root->GetGameObject()->AddComponent<KitePanel>();
    }
    if (transform == nullptr)
        return panel;
    Transform* top = transform;
    while (top->GetParent() != nullptr)
        top = top->GetParent();
    Transform* panelTransform = panel->GetTransform();
    if (IsDescendant(top, panelTransform))
        return top->GetGameObject()->AddComponent<KitePanel>();
    top->SetParent(panelTransform);
    top->SetLocalScale(Vector3::OneVector());
    top->SetLocalPosition(Vector3());
    SetChildrenLayer(panelTransform, panel->GetGameObject()->GetLayer());
    return panel;
}
} // namespace Game
