#include "Runtime/Animation/AnimationPropertyBindingCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/Animation/Kinetra/HumanCurveNameTable.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"
#include "Runtime/Files/CRC32.h"
#include "Runtime/Pravix/ManagedRuntimeAdapter.h"
#include "Runtime/Scripting/ManagedEngineTypes.h"
#include "Runtime/Scripting/PravixBehaviour.h"
#include "Runtime/Transfer/TransferCommon.h"
#include "Runtime/Transfer/TypeTree.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"
#include "Runtime/Transform/Transform.h"

namespace
{
constexpr float kTruthThreshold = 0.001f;
// Offsets with this bit belong to a managed instance, not to the native object.
constexpr uint32_t kManagedOffsetBit = 0x80000000u;

constexpr int32_t kBindsGameObjectClassID = 1;
constexpr int32_t kBindsAnimatorClassID = 95;
constexpr int32_t kBindsScriptClassID = 114;
// The animator's own curves: they take no binding object.
constexpr uint8_t kAnimatorCurveCustomType = 8;

AnimationPropertyBindingCache s_Cache;

// What a custom binding object is handed for the property.
BoundCurve CustomCurve(const BoundProperty& bound, bool objectReference)
{
    return BoundCurve{bound.customValue, bound.customAttribute, objectReference, bound.targetObject};
}

PravixBehaviour* FindScript(const GameObject& gameObject, int32_t scriptInstanceID)
{
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        auto* candidate = dynamic_cast<PravixBehaviour*>(&gameObject.GetComponentAtIndex(i));
        if (candidate != nullptr && candidate->GetScriptInstanceID() == scriptInstanceID)
            return candidate;
    }
    return nullptr;
}

Tessaly::Component* FindComponent(const GameObject& gameObject, int32_t classID)
{
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (type == nullptr)
        return nullptr;
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (IsDerivedFrom(*component.GetTypeRecord(), *type))
            return &component;
    }
    return nullptr;
}

int32_t FieldType(const TypeTreeCursor& node)
{
    const char* type = node.TypeName();
    if (std::strcmp(type, "float") == 0)
        return kBoundPropertyFloat;
    if (std::strcmp(type, "bool") == 0 ||
        (std::strcmp(type, "UInt8") == 0 && (node.Node().m_MetaFlag & kMetaByteIsBoolean) != 0))
        return kBoundPropertyBool;
    return kBoundPropertyUnbound;
}

// A node with children whose first child has none, as an object reference is stored.
bool LooksLikeReference(const TypeTreeCursor& node)
{
    const TypeTreeCursor first = node.FirstChild();
    return !first.IsNull() && first.FirstChild().IsNull();
}

// The instance's field of that name when it holds engine objects (other than scripts); the entry's
// class ID is theirs.
bool FindReferenceField(ManagedClassHandle klass, const char* name, PropertyBindingTable::Entry& entry)
{
    const ManagedFieldHandle field = klass != nullptr ? ManagedClassGetFieldByName(klass, name) : nullptr;
    if (field == nullptr)
        return false;
    const ClassTypeRecord* type = GetEngineTypeForManagedClass(ManagedClassFromType(ManagedFieldGetType(field)));
    const int32_t classID = type != nullptr ? type->classID : -1;
    if (classID == -1 || classID == 0 || classID == PravixBehaviour::kClassID)
        return false;
    entry.offset = ManagedFieldGetOffset(field);
    entry.type = kBoundPropertyManagedReference;
    entry.classID = classID;
    return true;
}

// Depth first with the running hash state: a nested field hashes as its dotted path.
void CollectBindableFields(const TypeTreeCursor& node, uint32_t parentState, bool topLevel, ManagedClassHandle klass,
                           bool managed, std::vector<PropertyBindingTable::Entry>& out)
{
    uint32_t state = parentState;
    if (!topLevel)
        state = UpdateCRC32(state, ".", 1);
    const char* name = node.FieldName();
    state = UpdateCRC32(state, name, std::strlen(name));
    // A field the tree found no place for has offset -1: binding it would write before the object.
    const int32_t offset = node.ByteOffset();
    const int32_t type = FieldType(node);
    const bool placed = offset != -1 && ((uint32_t(offset) & kManagedOffsetBit) != 0) == managed;
    PropertyBindingTable::Entry reference{~state, 0, kBoundPropertyUnbound};
    if (type != kBoundPropertyUnbound && placed)
        out.push_back({~state, int32_t(uint32_t(offset) & ~kManagedOffsetBit), type});
    else if (managed && type == kBoundPropertyUnbound && LooksLikeReference(node) &&
             FindReferenceField(klass, name, reference))
        out.push_back(reference);
    for (TypeTreeCursor child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
        CollectBindableFields(child, state, false, klass, managed, out);
}
} // namespace

PropertyBindingTable::PropertyBindingTable(Object& object, ManagedObjectPtr instance)
{
    TypeTree tree;
    if (instance == nullptr)
        GenerateTypeTree(object, tree, 0);
    else
    {
        const size_t instanceSize = size_t(std::max(ManagedClassInstanceSize(ManagedObjectGetClass(instance)), 0));
        TypeTreeTransfer transfer(tree, 0, &object, size_t(std::max(object.GetTypeRecord()->size, 0)), instance,
                                  instanceSize);
        object.TransferTypeTree(transfer);
    }
    const ManagedClassHandle klass = instance != nullptr ? ManagedObjectGetClass(instance) : nullptr;
    for (TypeTreeCursor child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        CollectBindableFields(child, 0xFFFFFFFFu, true, klass, instance != nullptr, m_Entries);
    std::sort(m_Entries.begin(), m_Entries.end(),
              [](const Entry& a, const Entry& b) { return a.attributeHash < b.attributeHash; });
}

const PropertyBindingTable::Entry* PropertyBindingTable::Find(uint32_t attributeHash) const
{
    auto at = std::lower_bound(m_Entries.begin(), m_Entries.end(), attributeHash,
                               [](const Entry& entry, uint32_t hash) { return entry.attributeHash < hash; });
    return at != m_Entries.end() && at->attributeHash == attributeHash ? &*at : nullptr;
}

int32_t AnimationPropertyBindingCache::BindInTable(Object& object, uint32_t attributeHash, BoundProperty& bound)
{
    bound = BoundProperty{};
    const int32_t classID = object.GetTypeRecord()->classID;
    auto table = m_ClassTables.find(classID);
    if (table == m_ClassTables.end())
        table = m_ClassTables.emplace(classID, PropertyBindingTable(object)).first;
    const PropertyBindingTable::Entry* entry = table->second.Find(attributeHash);
    if (entry == nullptr)
        return -1;
    bound.target = reinterpret_cast<uint8_t*>(&object) + entry->offset;
    bound.type = entry->type;
    bound.targetObject = &object;
    return entry->type == kBoundPropertyBool ? kBoundValueBool : kBoundValueFloat;
}

void AnimationPropertyBindingCache::RegisterAnimationBinding(int32_t classID, int32_t customType,
                                                             IAnimationBinding* binding)
{
    if (customType <= 0 || customType >= kCustomTypeCount)
        return;
    m_Registrations.push_back({classID, customType});
    m_CustomBindings[size_t(customType)] = binding;
}

GenericBinding AnimationPropertyBindingCache::MakeGenericBinding(std::string_view path, int32_t classID,
                                                                 int32_t scriptInstanceID, std::string_view attribute,
                                                                 bool objectReference) const
{
    GenericBinding binding;
    binding.path = AnimationBindingHash(path);
    binding.attribute = AnimationBindingHash(attribute);
    binding.classID = static_cast<uint16_t>(classID);
    binding.script = PPtr<Object>(scriptInstanceID);
    binding.isPPtrCurve = objectReference ? 1 : 0;
    if (classID == kBindsAnimatorClassID && !objectReference)
    {
        const int32_t index = kinetra::GetHumanCurveIndex(binding.attribute);
        if (index >= 0)
        {
            binding.attribute = static_cast<uint32_t>(index);
            binding.customType = kAnimatorCurveCustomType;
        }
        return binding;
    }
    int32_t highest = -1;
    for (const Registration& registration : m_Registrations)
        highest = std::max(highest, registration.classID);
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (classID < 0 || classID > highest || type == nullptr)
        return binding;
    const std::string text(attribute);
    for (const Registration& registration : m_Registrations)
    {
        const ClassTypeRecord* registered = FindTypeByClassID(registration.classID);
        IAnimationBinding* custom = m_CustomBindings[size_t(registration.customType)];
        if (registered == nullptr || custom == nullptr || !IsDerivedFrom(*type, *registered))
            continue;
        BoundCurve generated;
        if (custom->GenerateBinding(text.c_str(), objectReference, generated))
        {
            binding.attribute = generated.attributeHash;
            binding.customType = static_cast<uint8_t>(registration.customType);
            break;
        }
    }
    return binding;
}

int32_t AnimationPropertyBindingCache::BindFloatCurve(const GenericBinding& binding, Transform& transform,
                                                      BoundProperty& bound)
{
    bound = BoundProperty{};
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    switch (binding.classID)
    {
    case kBindsScriptClassID:
        return BindScript(binding.script.GetInstanceID(), binding.attribute, transform, bound);
    case kBindsAnimatorClassID:
        return kBoundValueFloat;
    case kBindsGameObjectClassID:
        return BindGameObjectActive(binding.path, binding.attribute, transform, bound);
    default:
        return BindBuiltin(binding.classID, binding.attribute, transform, bound);
    }
}

int32_t AnimationPropertyBindingCache::BindPPtrCurve(const GenericBinding& binding, Transform& transform,
                                                     BoundProperty& bound)
{
    bound = BoundProperty{};
    if (binding.customType != 0)
        return BindCustom(binding, transform, bound);
    if (binding.classID == kBindsScriptClassID)
        return BindScript(binding.script.GetInstanceID(), binding.attribute, transform, bound, true);
    return -1;
}

int32_t AnimationPropertyBindingCache::BindCustom(const GenericBinding& binding, Transform& transform,
                                                  BoundProperty& bound) const
{
    bound = BoundProperty{};
    const GameObject& gameObject = transform.GetGameObject();
    Object* target = binding.classID == kBindsScriptClassID
                         ? static_cast<Object*>(FindScript(gameObject, binding.script.GetInstanceID()))
                         : FindComponent(gameObject, binding.classID);
    IAnimationBinding* custom = binding.customType < kCustomTypeCount ? m_CustomBindings[binding.customType] : nullptr;
    if (target == nullptr || custom == nullptr)
        return -1;
    BoundCurve curve{0, binding.attribute, binding.isPPtrCurve != 0, target};
    const int32_t result = custom->GetPPtrClassID(curve, curve.propertyIndex);
    if (result == -1)
        return -1;
    bound.type = binding.customType;
    bound.targetObject = target;
    bound.customBinding = custom;
    bound.customValue = curve.propertyIndex;
    bound.customAttribute = binding.attribute;
    return result;
}

int32_t AnimationPropertyBindingCache::BindBuiltin(int32_t classID, uint32_t attributeHash, Transform& transform,
                                                   BoundProperty& bound)
{
    bound = BoundProperty{};
    Tessaly::Component* component = FindComponent(transform.GetGameObject(), classID);
    return component != nullptr ? BindInTable(*component, attributeHash, bound) : -1;
}

int32_t AnimationPropertyBindingCache::BindScript(int32_t scriptInstanceID, uint32_t attributeHash,
                                                  Transform& transform, BoundProperty& bound, bool objectReference)
{
    bound = BoundProperty{};
    PravixBehaviour* behaviour = FindScript(transform.GetGameObject(), scriptInstanceID);
    ManagedObjectPtr instance = behaviour != nullptr ? behaviour->GetInstance() : nullptr;
    if (instance == nullptr)
        return -1;
    ManagedClassHandle klass = ManagedObjectGetClass(instance);
    auto table = std::find_if(m_ScriptTables.begin(), m_ScriptTables.end(),
                              [klass](const auto& entry) { return entry.first == klass; });
    if (table == m_ScriptTables.end())
        table = m_ScriptTables.insert(m_ScriptTables.end(), {klass, PropertyBindingTable(*behaviour, instance)});
    const PropertyBindingTable::Entry* entry = table->second.Find(attributeHash);
    // A float curve on a reference, or a reference curve on a number, binds nothing.
    if (entry == nullptr || (entry->type == kBoundPropertyManagedReference) != objectReference)
        return -1;
    bound.target = reinterpret_cast<uint8_t*>(instance) + entry->offset;
    bound.type = entry->type;
    bound.targetObject = behaviour;
    if (objectReference)
        return entry->classID;
    return entry->type == kBoundPropertyBool ? kBoundValueBool : kBoundValueFloat;
}

int32_t AnimationPropertyBindingCache::BindGameObjectActive(uint32_t pathHash, uint32_t attributeHash,
                                                            Transform& transform, BoundProperty& bound) const
{
    bound = BoundProperty{};
    static const uint32_t s_IsActive = AnimationBindingHash("m_IsActive");
    if (pathHash == 0 || attributeHash != s_IsActive)
        return -1;
    bound.type = kBoundPropertyGameObjectActive;
    bound.targetObject = &transform.GetGameObject();
    return kBoundValueBool;
}

AnimationPropertyBindingCache& GetAnimationPropertyBindingCache()
{
    return s_Cache;
}

uint32_t AnimationBindingHash(std::string_view text)
{
    return ~UpdateCRC32(0xFFFFFFFFu, text.data(), text.size());
}

bool WriteFloatBinding(const BoundProperty& bound, float value)
{
    const bool truth = value < -kTruthThreshold || value > kTruthThreshold;
    switch (bound.type)
    {
    case kBoundPropertyGameObjectActive:
        static_cast<GameObject*>(bound.targetObject)->SetActive(truth);
        return false;
    case kBoundPropertyBool:
    {
        uint8_t& stored = *static_cast<uint8_t*>(bound.target);
        const uint8_t next = truth ? 1 : 0;
        const bool changed = stored != next;
        stored = next;
        return changed;
    }
    case kBoundPropertyFloat:
    {
        float& stored = *static_cast<float*>(bound.target);
        const bool changed = stored != value;
        stored = value;
        return changed;
    }
    default:
        if (bound.customBinding != nullptr)
            bound.customBinding->SetFloatValue(CustomCurve(bound, false), value);
        return false;
    }
}

float ReadFloatBinding(const BoundProperty& bound)
{
    switch (bound.type)
    {
    case kBoundPropertyGameObjectActive:
        return static_cast<GameObject*>(bound.targetObject)->IsActive() ? 1.0f : 0.0f;
    case kBoundPropertyBool:
        return *static_cast<const uint8_t*>(bound.target) != 0 ? 1.0f : 0.0f;
    case kBoundPropertyFloat:
        return *static_cast<const float*>(bound.target);
    default:
        return bound.customBinding != nullptr ? bound.customBinding->GetFloatValue(CustomCurve(bound, false)) : 0.0f;
    }
}

bool WritePPtrBinding(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.type != kBoundPropertyManagedReference)
    {
        if (bound.customBinding != nullptr)
            bound.customBinding->SetPPtrValue(CustomCurve(bound, true), instanceID);
        return false;
    }
    Object* object = instanceID != 0 ? ResolvePPtrInstanceID(instanceID, false) : nullptr;
    const ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(object);
    ManagedObjectPtr stored = nullptr;
    std::memcpy(&stored, bound.target, sizeof(stored));
    std::memcpy(bound.target, &wrapper, sizeof(wrapper));
    return stored != wrapper;
}

int32_t ReadPPtrBinding(const BoundProperty& bound)
{
    if (bound.type != kBoundPropertyManagedReference)
        return bound.customBinding != nullptr ? bound.customBinding->GetPPtrValue(CustomCurve(bound, true)) : 0;
    ManagedObjectPtr stored = nullptr;
    std::memcpy(&stored, bound.target, sizeof(stored));
    return ManagedObjectInstanceID(stored);
}
