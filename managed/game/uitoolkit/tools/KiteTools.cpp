#include "managed/game/uitoolkit/tools/KiteTools.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "Platform/Pravix/MethodInfo.h"
#include "Platform/Pravix/SystemType.h"
#include "managed/engine/Application.h"
#include "managed/engine/Collider.h"
#include "managed/engine/Collider2D.h"
#include "managed/game/uitoolkit/widgets/KitePanel.h"
#include "managed/game/uitoolkit/widgets/KiteWidget.h"

namespace Game
{
using TessalyEngine::GameObject;
using TessalyEngine::Transform;

namespace
{
void RequireNotNull(const void* argument)
{
    if (argument == nullptr)
        pravix::ThrowNullReference();
}

template <class T> void RenumberByDepth(pravix::Array<pravix::Ref<T>>* items)
{
    RequireNotNull(items);
    const int32_t count = items->Length();
    if (count == 0)
        return;
    pravix::Ref<T>* data = items->Data();
    std::stable_sort(data, data + count,
                     [](const pravix::Ref<T>& a, const pravix::Ref<T>& b) { return a->GetDepth() < b->GetDepth(); });
    int32_t previous = data[0]->GetDepth();
    int32_t counter = 0;
    for (int32_t i = 0; i < count; i++)
    {
        if (data[i]->GetDepth() != previous)
        {
            previous = data[i]->GetDepth();
            counter++;
        }
        data[i]->SetDepth(counter);
    }
}
} // namespace

TessalyEngine::Color KiteTools::PremultiplyAlpha(TessalyEngine::Color color)
{
    if (color.a == 1.0f)
        return color;
    return TessalyEngine::Color(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
}

bool KiteTools::GetActive(TessalyEngine::Behaviour* behaviour)
{
    return TessalyEngine::Object::IsAlive(behaviour) && behaviour->GetEnabled() &&
           behaviour->GetGameObject()->GetActiveInHierarchy();
}

bool KiteTools::GetActive(GameObject* gameObject)
{
    return TessalyEngine::Object::IsAlive(gameObject) && gameObject->GetActiveInHierarchy();
}

void KiteTools::SetActiveSelf(GameObject* gameObject, bool state)
{
    RequireNotNull(gameObject);
    gameObject->SetActive(state);
}

void KiteTools::ActivateTree(Transform* transform, bool fallback)
{
    RequireNotNull(transform);
    transform->GetGameObject()->SetActive(true);
    if (!fallback)
        return;
    const int32_t count = transform->GetChildCount();
    for (int32_t i = 0; i < count; i++)
    {
        if (transform->GetChild(i)->GetGameObject()->GetActiveSelf())
            return;
    }
    for (int32_t i = 0; i < count; i++)
        ActivateTree(transform->GetChild(i), true);
}

void KiteTools::SetActive(GameObject* gameObject, bool state, bool fallback)
{
    if (!TessalyEngine::Object::IsAlive(gameObject))
        return;
    Transform* transform = gameObject->GetTransform();
    if (!state)
    {
        DeactivateObject(transform);
        return;
    }
    ActivateTree(transform, fallback);
    CreateMissingPanels(transform);
}

void KiteTools::CreateMissingPanels(Transform* transform)
{
    RequireNotNull(transform);
    if (KiteWidget* widget = transform->GetComponent<KiteWidget>())
        widget->CreatePanel();
    const int32_t count = transform->GetChildCount();
    for (int32_t i = 0; i < count; i++)
        CreateMissingPanels(transform->GetChild(i));
}

void KiteTools::NotifyParentChanged(GameObject* gameObject)
{
    RequireNotNull(gameObject);
    for (KiteRect* rect : *gameObject->CollectComponentsInChildren<KiteRect>())
        rect->ParentChanged();
}

void KiteTools::InvokeLifecycleNow(GameObject* root)
{
    ExecuteNamedInTree<KiteWidget>(root, pravix::Literal<"Start">());
    ExecuteNamedInTree<KitePanel>(root, pravix::Literal<"Start">());
    ExecuteNamedInTree<KiteWidget>(root, pravix::Literal<"Update">());
    ExecuteNamedInTree<KitePanel>(root, pravix::Literal<"Update">());
    ExecuteNamedInTree<KitePanel>(root, pravix::Literal<"LateUpdate">());
}

void KiteTools::DeactivateObject(Transform* transform)
{
    RequireNotNull(transform);
    transform->GetGameObject()->SetActive(false);
}

void KiteTools::SetChildrenActive(GameObject* gameObject, bool state)
{
    Transform* transform = gameObject->GetTransform();
    for (int32_t i = 0; i < transform->GetChildCount(); i++)
    {
        if (state)
            ActivateTree(transform->GetChild(i), false);
        else
            DeactivateObject(transform->GetChild(i));
    }
}

GameObject* KiteTools::AddChild(GameObject* parent)
{
    auto* child = pravix::NewObject<GameObject>();
    if (parent == nullptr)
        return child;
    Transform* t = child->GetTransform();
    t->SetParent(parent->GetTransform());
    t->SetLocalPosition(TessalyEngine::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalRotation(TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    t->SetLocalScale(TessalyEngine::Vector3(1.0f, 1.0f, 1.0f));
    child->SetLayer(parent->GetLayer());
    return child;
}

GameObject* KiteTools::AddChildInstance(GameObject* parent, GameObject* prefab)
{
    auto* copy = pravix::As<GameObject>(TessalyEngine::Object::Instantiate(prefab));
    if (copy == nullptr || parent == nullptr)
        return copy;
    Transform* t = copy->GetTransform();
    t->SetParent(parent->GetTransform());
    t->SetLocalPosition(TessalyEngine::Vector3(0.0f, 0.0f, 0.0f));
    t->SetLocalRotation(TessalyEngine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    t->SetLocalScale(TessalyEngine::Vector3(1.0f, 1.0f, 1.0f));
    copy->SetLayer(parent->GetLayer());
    return copy;
}

int32_t KiteTools::LowestRaycastDepth(GameObject* gameObject)
{
    RequireNotNull(gameObject);
    if (auto* own = gameObject->GetComponent<KiteWidget>())
        return own->GetRaycastDepth();
    auto* widgets = gameObject->CollectComponentsInChildren<KiteWidget>();
    if (widgets == nullptr || widgets->Length() == 0)
        return 0;
    int32_t lowest = kNoDepth;
    for (int32_t i = 0; i < widgets->Length(); i++)
    {
        KiteWidget* widget = widgets->Data()[i].Get();
        if (widget->GetEnabled())
            lowest = std::min(lowest, widget->GetRaycastDepth());
    }
    return lowest;
}

int32_t KiteTools::NextFreeDepth(GameObject* gameObject, bool ignoreColliderChildren)
{
    if (!TessalyEngine::Object::IsAlive(gameObject))
        return 0;
    int32_t highest = -1;
    auto* widgets = gameObject->CollectComponentsInChildren<KiteWidget>();
    for (int32_t i = 0; widgets != nullptr && i < widgets->Length(); i++)
    {
        KiteWidget* widget = widgets->Data()[i].Get();
        GameObject* owner = widget->GetCachedGameObject();
        if (ignoreColliderChildren && owner != gameObject &&
            (owner->GetComponent<TessalyEngine::Collider>() != nullptr ||
             owner->GetComponent<TessalyEngine::Collider2D>() != nullptr))
            continue;
        highest = std::max(highest, widget->GetDepth());
    }
    return highest + 1;
}

KiteTools::DepthShift KiteTools::ShiftDepth(GameObject* gameObject, int32_t amount)
{
    if (!TessalyEngine::Object::IsAlive(gameObject))
        return kShiftedNothing;
    if (gameObject->GetComponent<KitePanel>() != nullptr)
    {
        auto* panels = gameObject->CollectComponentsInChildren<KitePanel>(true);
        for (int32_t i = 0; i < panels->Length(); i++)
            panels->Data()[i]->SetDepth(panels->Data()[i]->GetDepth() + amount);
        return kShiftedPanels;
    }
    KitePanel* panel = FindComponentUpwards<KitePanel>(gameObject);
    if (panel == nullptr)
        return kShiftedNothing;
    auto* widgets = gameObject->CollectComponentsInChildren<KiteWidget>(true);
    for (int32_t i = 0; i < widgets->Length(); i++)
    {
        KiteWidget* widget = widgets->Data()[i].Get();
        if (widget->GetPanel() == panel)
            widget->SetDepth(widget->GetDepth() + amount);
    }
    return kShiftedWidgets;
}

void KiteTools::BringToFront(GameObject* gameObject)
{
    const DepthShift shifted = ShiftDepth(gameObject, 1000);
    if (shifted == kShiftedWidgets)
        RenumberWidgetDepths();
    else if (shifted == kShiftedPanels)
        RenumberPanelDepths();
}

void KiteTools::SendToBack(GameObject* gameObject)
{
    const DepthShift shifted = ShiftDepth(gameObject, -1000);
    if (shifted == kShiftedWidgets)
        RenumberWidgetDepths();
    else if (shifted == kShiftedPanels)
        RenumberPanelDepths();
}

void KiteTools::RenumberAllDepths()
{
    RenumberWidgetDepths();
    RenumberPanelDepths();
}

void KiteTools::RenumberWidgetDepths()
{
    RenumberWidgetDepths(FindAllActive<KiteWidget>());
}

void KiteTools::RenumberWidgetDepths(GameObject* gameObject)
{
    RequireNotNull(gameObject);
    RenumberWidgetDepths(gameObject->CollectComponentsInChildren<KiteWidget>());
}

void KiteTools::RenumberWidgetDepths(pravix::Array<pravix::Ref<KiteWidget>>* widgets)
{
    RenumberByDepth(widgets);
}

void KiteTools::RenumberPanelDepths()
{
    RenumberByDepth(FindAllActive<KitePanel>());
}

bool KiteTools::IsDescendant(Transform* parent, Transform* child)
{
    if (parent == nullptr || child == nullptr)
        return false;
    for (Transform* t = child; t != nullptr; t = t->GetParent())
    {
        if (TessalyEngine::Object::AreSame(t, parent))
            return true;
    }
    return false;
}

void KiteTools::SetChildrenLayer(Transform* transform, int32_t layer)
{
    RequireNotNull(transform);
    for (int32_t i = 0; i < transform->GetChildCount(); i++)
    {
        Transform* child = transform->GetChild(i);
        child->GetGameObject()->SetLayer(layer);
        SetChildrenLayer(child, layer);
    }
}

void KiteTools::SetLayerRecursively(GameObject* gameObject, int32_t layer)
{
    RequireNotNull(gameObject);
    gameObject->SetLayer(layer);
    SetChildrenLayer(gameObject->GetTransform(), layer);
}

GameObject* KiteTools::FindRootObject(GameObject* gameObject)
{
    RequireNotNull(gameObject);
    Transform* top = gameObject->GetTransform();
    while (Transform* parent = top->GetParent())
        top = parent;
    return top->GetGameObject();
}

void KiteTools::DestroyObject(TessalyEngine::Object* object)
{
    if (!TessalyEngine::Object::IsAlive(object))
        return;
    GameObject* gameObject = pravix::As<GameObject>(object);
    if (auto* transform = pravix::As<Transform>(object))
        gameObject = transform->GetGameObject();
    if (!TessalyEngine::Application::GetIsPlaying())
    {
        TessalyEngine::Object::DestroyImmediate(gameObject != nullptr ? gameObject : object);
        return;
    }
    if (gameObject != nullptr)
    {
        gameObject->GetTransform()->SetParent(nullptr);
        TessalyEngine::Object::Destroy(gameObject);
        return;
    }
    TessalyEngine::Object::Destroy(object);
}

void KiteTools::DestroyAllChildren(Transform* transform)
{
    RequireNotNull(transform);
    const bool playing = TessalyEngine::Application::GetIsPlaying();
    while (transform->GetChildCount() > 0)
    {
        Transform* child = transform->GetChild(0);
        if (playing)
        {
            child->SetParent(nullptr);
            TessalyEngine::Object::Destroy(child->GetGameObject());
        }
        else
        {
            TessalyEngine::Object::DestroyImmediate(child->GetGameObject());
        }
    }
}

void KiteTools::DestroyNow(TessalyEngine::Object* object)
{
    if (object == nullptr)
        return;
    if (TessalyEngine::Application::GetIsEditor())
        TessalyEngine::Object::DestroyImmediate(object);
    else
        TessalyEngine::Object::Destroy(object);
}

void KiteTools::BroadcastToAll(pravix::String* message, pravix::Object* argument)
{
    auto* objects = TessalyEngine::Object::FindObjectsOfType(TypeOf<GameObject>());
    for (int32_t i = 0; objects != nullptr && i < objects->Length(); i++)
        static_cast<GameObject*>(objects->Data()[i].Get())
            ->SendMessage(message, argument, TessalyEngine::kDontRequireReceiver);
}

TessalyEngine::Vector3 KiteTools::RoundVector(TessalyEngine::Vector3 value)
{
    return TessalyEngine::Vector3(std::nearbyint(value.x), std::nearbyint(value.y), std::nearbyint(value.z));
}

pravix::String* KiteTools::HierarchyPath(GameObject* gameObject)
{
    if (gameObject == nullptr)
        return pravix::String::Empty();
    pravix::String* path = gameObject->GetName();
    pravix::String* separator = pravix::Literal<"\\">();
    for (Transform* t = gameObject->GetTransform()->GetParent(); t != nullptr; t = t->GetParent())
        path = pravix::String::Concat(pravix::String::Concat(t->GetGameObject()->GetName(), separator), path);
    return path;
}

pravix::String* KiteTools::ShortTypeName(TessalyEngine::Object* object)
{
    if (object == nullptr)
        return pravix::Str(kNullObjectMarker);
    return TrimTypeName(object->GetClass());
}

pravix::String* KiteTools::CallTargetName(TessalyEngine::Object* object, pravix::String* method)
{
    if (object == nullptr)
        return pravix::Str(kNullTargetMarker);
    const char* name = object->GetClass()->fullName;
    if (const char* slash = std::strrchr(name, '/'); slash != nullptr && slash > name)
        name = slash + 1;
    pravix::String* text = pravix::Str(name);
    if (pravix::String::IsNullOrEmpty(method))
        return text;
    return pravix::String::Concat(pravix::String::Concat(text, pravix::Literal<"/">()), method);
}

void KiteTools::CallNamed(pravix::Object* component, pravix::String* method)
{
    auto* type = static_cast<pravix::RuntimeType*>(component->GetClass()->SystemType());
    auto* noTypes = pravix::Array<pravix::Ref<pravix::RuntimeType>>::New(0);
    pravix::MethodInfo* found =
        type->GetMethod(method, pravix::kBindingInstance | pravix::kBindingPublic | pravix::kBindingNonPublic, noTypes);
    if (found != nullptr)
        found->Invoke(component, nullptr);
}

pravix::String* KiteTools::TrimTypeName(pravix::Class* klass)
{
    // The game's own classes live in the game image's namespace, which a type name does not show: a
    // toolkit class reads as its bare name, so "UILabel" can lose its prefix.
    const char* name = klass->fullName;
    if (std::strncmp(name, kGameNamespacePrefix, std::strlen(kGameNamespacePrefix)) == 0)
        name += std::strlen(kGameNamespacePrefix);
    if (std::strncmp(name, kToolkitPrefix, std::strlen(kToolkitPrefix)) == 0)
        return pravix::Str(name + std::strlen(kToolkitPrefix));
    if (std::strncmp(name, kEngineNamespacePrefix, std::strlen(kEngineNamespacePrefix)) == 0)
        return pravix::Str(name + std::strlen(kEngineNamespacePrefix));
    return pravix::Str(name);
}

pravix::String* KiteTools::CachedTypeName(pravix::Class* klass)
{
    // Interned names are never collected, so the malloc'd table may hold them.
    static std::unordered_map<pravix::Class*, pravix::String*> names;
    pravix::String*& name = names[klass];
    if (name == nullptr)
        name = pravix::String::Intern(TrimTypeName(klass));
    return name;
}
} // namespace Game
