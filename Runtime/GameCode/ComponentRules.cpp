#include "Runtime/GameCode/ComponentRules.h"

#include <map>
#include <set>

#include "Runtime/BaseClasses/BuiltinMessages.h"
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/GameObjectServices.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Utilities/FormatToString.h"
#include "Runtime/GameCode/ObjectLookup.h"
#include "Runtime/GameCode/ScriptComponentBridge.h"

namespace componentrulesdetail
{
// A class by its registered name, or by a bare id that no class of this build registers.
struct RuleClass
{
    const char* name;
    int32_t classID;
};
constexpr RuleClass Named(const char* name)
{
    return RuleClass{name, -1};
}
constexpr RuleClass Id(int32_t classID)
{
    return RuleClass{nullptr, classID};
}

struct Rule
{
    RuleClass a;
    RuleClass b;
};

constexpr RuleClass kTransform = Named("Transform");
constexpr RuleClass kRigidbody = Named("Rigidbody");
constexpr RuleClass kRigidbody2D = Named("Rigidbody2D");
constexpr RuleClass kCollider = Named("Collider");
constexpr RuleClass kCollider2D = Named("Collider2D");

constexpr Rule kRequirements[] = {
    {Named("Renderer"), kTransform},
    {Named("MeshFilter"), kTransform},
    {Id(12), kTransform},
    {Id(15), kTransform},
    {Id(76), kTransform},
    {Named("ParticleSystem"), kTransform},
    {Named("ParticleSystemRenderer"), kTransform},
    {Named("Camera"), kTransform},
    {Named("Light"), kTransform},
    {Named("SpriteRenderer"), kTransform},
    {kRigidbody, kTransform},
    {kRigidbody2D, kTransform},
    {kCollider2D, kTransform},
    {Id(230), kTransform},
    {Id(230), kRigidbody2D},
    {Id(247), kRigidbody2D},
    {Named("GUIElement"), kTransform},
    {Named("AudioSource"), kTransform},
    {Named("AudioListener"), kTransform},
    {Id(167), kTransform},
    {Id(169), Named("AudioBehaviour")},
    {Id(168), Named("AudioBehaviour")},
    {Id(170), Named("AudioBehaviour")},
    {Id(164), Named("AudioBehaviour")},
    {Id(165), Named("AudioBehaviour")},
    {Id(166), Named("AudioBehaviour")},
    {Id(102), kTransform},
    {Id(102), Named("MeshRenderer")},
    {kCollider, kTransform},
    {Id(57), kRigidbody},
    {Id(75), kRigidbody},
    {Named("FlareLayer"), Named("Camera")},
    {Named("GUILayer"), Named("Camera")},
    {Id(122), kTransform},
    {Named("Canvas"), Named("RectTransform")},
    {Id(183), kTransform},
    {Id(183), Id(137)},
};

constexpr Rule kConflicts[] = {
    {Named("MeshFilter"), Id(102)},
    {Id(102), Named("MeshFilter")},
    {Named("MeshFilter"), Named("SpriteRenderer")},
    {Named("MeshRenderer"), Named("SpriteRenderer")},
    {Named("SpriteRenderer"), Named("MeshFilter")},
    {Named("SpriteRenderer"), Named("MeshRenderer")},
    {kRigidbody, kRigidbody2D},
    {kRigidbody, kCollider2D},
    {kRigidbody, Id(230)},
    {kCollider, kRigidbody2D},
    {kCollider, kCollider2D},
    {kCollider, Id(230)},
    {Id(57), kRigidbody2D},
    {Id(57), kCollider2D},
    {Id(57), Id(230)},
    {Id(75), kRigidbody2D},
    {Id(75), kCollider2D},
    {Id(75), Id(230)},
    {kRigidbody2D, kRigidbody},
    {kRigidbody2D, kCollider},
    {kRigidbody2D, Id(57)},
    {kRigidbody2D, Id(75)},
    {kCollider2D, kRigidbody},
    {kCollider2D, kCollider},
    {kCollider2D, Id(57)},
    {kCollider2D, Id(75)},
    {Id(230), kRigidbody},
    {Id(230), kCollider},
    {Id(230), Id(57)},
    {Id(230), Id(75)},
    {Id(246), kRigidbody},
    {Id(246), kCollider},
    {Id(246), Id(57)},
    {Id(248), kRigidbody},
    {Id(248), kCollider},
    {Id(248), Id(248)},
};

constexpr RuleClass kMultipleAllowed[] = {
    Named("AudioSource"),
    Named("PravixBehaviour"),
    Named("NetworkView"),
    Named("BoxCollider"),
    Named("SphereCollider"),
    Named("BoxCollider2D"),
    Id(231),
    Id(232),
    Id(255),
    Id(256),
    Id(233),
    Id(254),
    Id(257),
    Id(234),
    Id(235),
    Id(247),
    Id(59),
    Id(138),
    Id(144),
    Id(153),
    Id(145),
    Id(191),
    Id(45),
    Id(136),
    Id(64),
    Id(58),
    Id(68),
    Id(60),
    Id(70),
};

struct ComponentRules
{
    std::map<int32_t, dynamic_array<int32_t>> required;
    std::map<int32_t, dynamic_array<int32_t>> conflicting;
    std::set<int32_t> multipleAllowed;
    bool built = false;
};

ComponentRules s_Rules;

int32_t Resolve(const RuleClass& rule)
{
    if (rule.name == nullptr)
        return rule.classID;
    const ClassTypeRecord* type = FindTypeByName(rule.name);
    return type != nullptr ? type->classID : -1;
}

void ApplyRow(std::map<int32_t, dynamic_array<int32_t>>& table, const Rule& rule)
{
    const int32_t a = Resolve(rule.a);
    const int32_t b = Resolve(rule.b);
    if (a == -1 || b == -1)
        return;
    // The class itself is among its derived classes, so a registered class lists b twice; harmless.
    table[a].push_back(b);
    dynamic_array<int32_t> derived(kMemTempAlloc);
    GetTypeRegistry().FindAllDerivedClassIDs(a, derived, false);
    for (int32_t classID : derived)
        table[classID].push_back(b);
}

const char* ClassName(int32_t classID)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    return type != nullptr ? type->name : "";
}

bool IsAbstractClass(int32_t classID)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    return type != nullptr && type->isAbstract != 0;
}

bool PendingDerivesFrom(const ComponentAddList& pending, int32_t classID)
{
    for (const ComponentToAdd& entry : pending)
        if (IsClassIdDerivedFrom(entry.classID, classID))
            return true;
    return false;
}

void SetError(std::string* error, std::string text)
{
    if (error != nullptr)
        *error = std::move(text);
}

const dynamic_array<int32_t>& ListOf(std::map<int32_t, dynamic_array<int32_t>>& table, int32_t classID)
{
    InitializeComponentRules();
    return table[classID];
}

std::string RequiredAlternatives(int32_t abstractClassID)
{
    dynamic_array<int32_t> concrete(kMemTempAlloc);
    GetTypeRegistry().FindAllDerivedClassIDs(abstractClassID, concrete, true);
    std::string names;
    for (size_t i = 0; i < concrete.size(); i++)
    {
        if (i != 0)
            names += " or ";
        names += FormatToString("'%s'", ClassName(concrete[i]));
    }
    return names;
}

// A required class must be concrete and pass the checks itself.
bool CanAddRequiredComponent(GameObject& gameObject, int32_t requiredClass, void* scriptClass, ComponentAddList& toAdd,
                             ComponentAddList& pending, std::string* error)
{
    if (IsAbstractClass(requiredClass))
    {
        SetError(error, FormatToString(
                            "Adding component failed. Add required component of type %s to the game object '%s' first.",
                            RequiredAlternatives(requiredClass).c_str(), gameObject.GetName()));
        return false;
    }
    return CanAddComponent(gameObject, requiredClass, scriptClass, toAdd, pending, error);
}

bool IsScriptComponentClass(int32_t classID)
{
    return IsClassIdDerivedFrom(classID, kPravixBehaviourClassID);
}

// The managed class of a component: a script component's script class, else its engine class's type.
void* ManagedClassOfComponent(ScriptComponentBridge& bridge, Tessaly::Component& component)
{
    const int32_t classID = component.GetTypeRecord()->classID;
    return IsScriptComponentClass(classID) ? bridge.GetScriptClassOfComponent(component)
                                           : bridge.GetManagedClassOfEngineClass(classID);
}

void* ManagedClassOfEntry(ScriptComponentBridge& bridge, const ComponentToAdd& entry)
{
    return entry.scriptClass != nullptr ? entry.scriptClass : bridge.GetManagedClassOfEngineClass(entry.classID);
}

bool DerivesFromManaged(ScriptComponentBridge& bridge, void* managedClass, void* baseClass)
{
    return managedClass != nullptr && bridge.ManagedClassIsSubclassOf(managedClass, baseClass);
}

const char* ScriptStatusFormat(const ScriptComponentBridge::ScriptFacts& facts)
{
    if (facts.status == -3)
        return "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in "
               "the script!";
    if (facts.isEditorScript)
        return "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be "
               "outside the 'Editor' folder.";
    switch (facts.status)
    {
    case -5:
        return "Can't add script behaviour %s. The script can't be an interface!";
    case -4:
        return "Can't add script behaviour %s. The script class can't be abstract!";
    case -1:
        return "Script %s has not finished compilation yet. Please wait until compilation of the script has "
               "finished and try again.";
    case -6:
        return "Can't add script behaviour %s. Generic PravixBehaviours are not supported!";
    default:
        return "Can't add script behaviour %s. The script needs to derive from PravixBehaviour!";
    }
}

bool IsEngineNamespace(const std::string& nameSpace)
{
    return nameSpace == "TessalyEngine" || nameSpace.rfind("TessalyEngine.", 0) == 0;
}

// The script-only checks of adding a script component of the managed class.
bool CanAddScriptComponent(ScriptComponentBridge& bridge, GameObject& gameObject, void* scriptClass,
                           ComponentAddList& toAdd, ComponentAddList& pending, std::string* error)
{
    const char* objectName = gameObject.GetName();
    ScriptComponentBridge::ScriptFacts facts;
    const bool hasScript = scriptClass != nullptr && bridge.FindScriptFacts(scriptClass, facts);
    if (hasScript && facts.status != 0)
    {
        SetError(error, FormatToString(ScriptStatusFormat(facts), facts.name.c_str()));
        return false;
    }
    if (scriptClass == nullptr)
        return true;
    const std::string scriptName = hasScript ? facts.name : bridge.ManagedClassGetName(scriptClass);

    if (void* owner = bridge.GetDisallowMultipleOwner(scriptClass))
    {
        for (size_t i = 0; i < gameObject.GetComponentCount(); i++)
        {
            Tessaly::Component& existing = gameObject.GetComponentAtIndex(i);
            if (!IsScriptComponentClass(existing.GetTypeRecord()->classID))
                continue;
            void* existingClass = bridge.GetScriptClassOfComponent(existing);
            if (!DerivesFromManaged(bridge, existingClass, owner))
                continue;
            const std::string existingName = bridge.ManagedClassGetName(existingClass);
            if (existingClass == owner)
                SetError(error,
                         FormatToString("Can't add '%s' to %s because a '%s' is already added to the game object!",
                                        scriptName.c_str(), objectName, existingName.c_str()));
            else
                SetError(error,
                         FormatToString("Can't add '%s' to %s because a '%s' is already added to the game object!\nA "
                                        "GameObject can only contain one '%s' component.",
                                        scriptName.c_str(), objectName, existingName.c_str(),
                                        bridge.ManagedClassGetName(owner).c_str()));
            return false;
        }
    }

    for (void* requiredType : bridge.GetRequiredComponentTypes(scriptClass))
    {
        bool satisfied = false;
        for (const ComponentToAdd& entry : pending)
            satisfied = satisfied || DerivesFromManaged(bridge, ManagedClassOfEntry(bridge, entry), requiredType);
        for (size_t i = 0; i < gameObject.GetComponentCount() && !satisfied; i++)
            satisfied = DerivesFromManaged(bridge, ManagedClassOfComponent(bridge, gameObject.GetComponentAtIndex(i)),
                                           requiredType);
        if (satisfied)
            continue;

        int32_t requiredClass = -1;
        void* requiredScriptClass = nullptr;
        if (IsEngineNamespace(bridge.ManagedClassGetNamespace(requiredType)))
        {
            const ClassTypeRecord* type = FindTypeByName(bridge.ManagedClassGetName(requiredType).c_str());
            if (type != nullptr &&
                IsClassIdDerivedFrom(type->classID, Tessaly::Component::GetStaticTypeRecord()->classID))
                requiredClass = type->classID;
        }
        if (requiredClass == -1)
        {
            if (bridge.GetScriptForManagedClass(requiredType) == nullptr)
                continue;
            requiredClass = kPravixBehaviourClassID;
            requiredScriptClass = requiredType;
        }
        if (!CanAddRequiredComponent(gameObject, requiredClass, requiredScriptClass, toAdd, pending, error))
            return false;
    }
    return true;
}

Tessaly::Component* AddUnchecked(GameObject& gameObject, int32_t classID)
{
    Tessaly::Component* component = CreateComponentOfClass(classID, nullptr);
    if (component == nullptr)
        return nullptr;
    gameObject.AttachComponent(*component);
    component->ResetToDefaults();
    component->SecondaryReset();
    component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}
} // namespace componentrulesdetail

void InitializeComponentRules()
{
    using namespace componentrulesdetail;
    if (s_Rules.built)
        return;
    s_Rules.built = true;
    s_Rules.required.clear();
    s_Rules.conflicting.clear();
    s_Rules.multipleAllowed.clear();
    for (const Rule& rule : kRequirements)
        ApplyRow(s_Rules.required, rule);
    for (const Rule& rule : kConflicts)
        ApplyRow(s_Rules.conflicting, rule);
    for (const RuleClass& entry : kMultipleAllowed)
    {
        const int32_t classID = Resolve(entry);
        if (classID != -1)
            s_Rules.multipleAllowed.insert(classID);
    }
}

const dynamic_array<int32_t>& GetConflictingComponentClasses(int32_t classID)
{
    return componentrulesdetail::ListOf(componentrulesdetail::s_Rules.conflicting, classID);
}

const dynamic_array<int32_t>& GetRequiredComponentClasses(int32_t classID)
{
    return componentrulesdetail::ListOf(componentrulesdetail::s_Rules.required, classID);
}

bool IsMultipleComponentAllowed(int32_t classID)
{
    InitializeComponentRules();
    return componentrulesdetail::s_Rules.multipleAllowed.count(classID) != 0;
}

bool IsClassIdDerivedFrom(int32_t classID, int32_t baseClassID)
{
    const TypeRegistry::RuntimeRange* derived = GetTypeRegistry().GetRuntimeRange(classID);
    const TypeRegistry::RuntimeRange* base = GetTypeRegistry().GetRuntimeRange(baseClassID);
    if (derived == nullptr || base == nullptr)
        return false;
    return static_cast<uint32_t>(derived->runtimeTypeIndex) - static_cast<uint32_t>(base->runtimeTypeIndex) <
           static_cast<uint32_t>(base->descendantCount);
}

bool CanAddComponent(GameObject& gameObject, int32_t classID, void* scriptClass, ComponentAddList& toAdd,
                     ComponentAddList& pending, std::string* error)
{
    using namespace componentrulesdetail;
    InitializeComponentRules();
    const char* className = ClassName(classID);
    const char* objectName = gameObject.GetName();

    if (gameObject.IsBeingDestroyed())
    {
        SetError(error, "Can't add component to object that is being destroyed.");
        return false;
    }
    if (!IsClassIdDerivedFrom(classID, Tessaly::Component::GetStaticTypeRecord()->classID))
    {
        SetError(error, FormatToString("Can't add component because '%s' is not derived from Component.", className));
        return false;
    }
    const dynamic_array<int32_t>& conflicts = GetConflictingComponentClasses(classID);
    if (Tessaly::Component* existing = gameObject.FindComponentOfAnyClass(conflicts.data(), conflicts.size()))
    {
        SetError(error,
                 FormatToString(
                     "Can't add component '%s' to %s because it conflicts with the existing '%s' derived component!",
                     className, objectName, existing->GetClassName()));
        return false;
    }
    for (const ComponentToAdd& entry : pending)
    {
        for (int32_t conflict : conflicts)
        {
            if (IsClassIdDerivedFrom(entry.classID, conflict))
            {
                SetError(error,
                         FormatToString(
                             "Can't add component '%s' to %s because it conflicts with the '%s' derived component!",
                             className, objectName, ClassName(conflict)));
                return false;
            }
        }
    }
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (type != nullptr && gameObject.GetComponentOfType(*type) != nullptr && !IsMultipleComponentAllowed(classID))
    {
        SetError(error,
                 FormatToString(
                     "Can't add component '%s' to %s because such a component is already added to the game object!",
                     className, objectName));
        return false;
    }
    constexpr uint32_t kGeneratedPrefabBits = (1u << 20) | (1u << 16);
    if ((gameObject.GetFlagsWord() & kGeneratedPrefabBits) == kGeneratedPrefabBits)
    {
        SetError(error,
                 FormatToString(
                     "Can't add component '%s' to %s because the game object is a generated prefab and can only be "
                     "modified through an AssetPostprocessor.",
                     className, objectName));
        return false;
    }
    if (IsAbstractClass(classID))
    {
        SetError(error,
                 FormatToString(
                     "Cannot add component of type '%s' because it is abstract. Add component of type that is derived "
                     "from '%s' instead.",
                     className, className));
        return false;
    }
    pending.push_back(ComponentToAdd{classID, scriptClass});

    for (int32_t requiredClass : GetRequiredComponentClasses(classID))
    {
        const ClassTypeRecord* requiredType = FindTypeByClassID(requiredClass);
        if ((requiredType != nullptr && gameObject.GetComponentOfType(*requiredType) != nullptr) ||
            PendingDerivesFrom(pending, requiredClass))
            continue;
        if (!CanAddRequiredComponent(gameObject, requiredClass, nullptr, toAdd, pending, error))
            return false;
    }
    if (classID == kPravixBehaviourClassID)
    {
        ScriptComponentBridge* bridge = GetScriptComponentBridge();
        if (bridge != nullptr && !CanAddScriptComponent(*bridge, gameObject, scriptClass, toAdd, pending, error))
            return false;
    }
    toAdd.push_back(ComponentToAdd{classID, scriptClass});
    return true;
}

Tessaly::Component* AddComponentWithRequirements(GameObject& gameObject, int32_t classID, void* scriptClass,
                                                 std::string* error)
{
    ComponentAddList pending(kMemTempAlloc);
    ComponentAddList toAdd(kMemTempAlloc);
    if (!CanAddComponent(gameObject, classID, scriptClass, toAdd, pending, error) || toAdd.empty())
        return nullptr;
    ScriptComponentBridge* bridge = GetScriptComponentBridge();
    Tessaly::Component* last = nullptr;
    for (const ComponentToAdd& entry : toAdd)
    {
        Object* script = bridge != nullptr && entry.scriptClass != nullptr
                             ? bridge->GetScriptForManagedClass(entry.scriptClass)
                             : nullptr;
        std::string partError;
        last = AddComponentInternal(gameObject, entry.classID, entry.scriptClass, script,
                                    error != nullptr ? &partError : nullptr);
        if (error != nullptr)
            *error += partError;
    }
    return last;
}

Tessaly::Component* CreateComponentOfClass(int32_t classID, std::string* error)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    Object* object = type != nullptr ? Object::Produce(type, 0, kMemBaseObject, kCreateObjectDefault) : nullptr;
    if (object != nullptr && !object->IsDerivedFrom(*Tessaly::Component::GetStaticTypeRecord()))
    {
        Object::DestroyAndFree(object);
        object = nullptr;
    }
    if (object == nullptr)
    {
        componentrulesdetail::SetError(error, FormatToString("Failure to create component of type '%s' (0x%08X)",
                                                             componentrulesdetail::ClassName(classID),
                                                             static_cast<uint32_t>(classID)));
        return nullptr;
    }
    object->ResetToDefaults();
    return static_cast<Tessaly::Component*>(object);
}

Tessaly::Component* AddComponentInternal(GameObject& gameObject, int32_t classID, void* scriptClass, Object* script,
                                         std::string* error)
{
    if (classID == GameObject::kTransformClassID)
    {
        const ClassTypeRecord* transformType = FindTypeByClassID(GameObject::kTransformClassID);
        if (transformType != nullptr && gameObject.FindComponentOfExactType(*transformType) != nullptr)
        {
            componentrulesdetail::SetError(
                error, FormatToString("Can't add a %s component because one is already added.", "Transform"));
            return nullptr;
        }
    }
    Tessaly::Component* component = CreateComponentOfClass(classID, error);
    if (component == nullptr)
        return nullptr;
    const int32_t instanceID = component->GetInstanceID();
    gameObject.AttachComponent(*component);
    if (classID == GameObject::kTransformClassID || classID == GameObject::kRectTransformClassID)
    {
        component->ResetToDefaults();
        component->SecondaryReset();
        gameObject.EnsureTransform(classID == GameObject::kTransformClassID, false);
    }
    else
    {
        if (componentrulesdetail::IsScriptComponentClass(classID))
        {
            if (ScriptComponentBridge* bridge = GetScriptComponentBridge())
                bridge->SetScript(*component, script, scriptClass);
            // The script instance's construction may have destroyed the component.
            if (FindLiveObject(instanceID) == nullptr)
                return nullptr;
        }
        component->ResetToDefaults();
        component->SecondaryReset();
    }

    MessageData data;
    data.type = Tessaly::Component::GetStaticTypeRecord();
    data.value = static_cast<int64_t>(reinterpret_cast<intptr_t>(component));
    gameObject.SendMessageToComponents(kOnDidAddComponent, &data);
    // A receiver may have destroyed the new component.
    if (FindLiveObject(instanceID) == nullptr)
        return nullptr;
    component->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return component;
}

bool CanRemoveComponent(Tessaly::Component& component, std::string* error)
{
    using namespace componentrulesdetail;
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) < 0)
        return false;
    const ClassTypeRecord* type = component.GetTypeRecord();
    const int32_t classID = type->classID;
    if (classID == GameObject::kTransformClassID)
    {
        SetError(error,
                 FormatToString(
                     "Can't destroy Transform component of '%s'. If you want to destroy the game object, please call "
                     "'Destroy' on the game object instead. Destroying the transform component is not allowed.",
                     gameObject->GetName()));
        return false;
    }
    ScriptComponentBridge* bridge = GetScriptComponentBridge();
    const bool isScript = classID == kPravixBehaviourClassID;
    void* scriptClass = isScript && bridge != nullptr ? bridge->GetScriptClassOfComponent(component) : nullptr;
    std::string dependants;
    int sameKind = 0;
    for (size_t i = 0; i < gameObject->GetComponentCount(); i++)
    {
        Tessaly::Component& other = gameObject->GetComponentAtIndex(i);
        const int32_t otherClass = other.GetTypeRecord()->classID;
        for (int32_t required : GetRequiredComponentClasses(otherClass))
        {
            if (required == classID)
            {
                if (!dependants.empty())
                    dependants += ", ";
                dependants += other.GetTypeRecord()->name;
                break;
            }
        }
        if (otherClass == classID &&
            (!isScript || bridge == nullptr || bridge->GetScriptClassOfComponent(other) == scriptClass))
            sameKind++;
    }
    if (!dependants.empty() && sameKind < 2)
    {
        const std::string name =
            scriptClass != nullptr ? bridge->ManagedClassGetName(scriptClass) + " (Script)" : std::string(type->name);
        SetError(error, FormatToString("Can't remove %s because %s depends on it", name.c_str(), dependants.c_str()));
        return false;
    }
    SetError(error, std::string());
    return true;
}

void InstallAddComponentUnchecked()
{
    SetAddComponentUncheckedFunction(&componentrulesdetail::AddUnchecked);
}
