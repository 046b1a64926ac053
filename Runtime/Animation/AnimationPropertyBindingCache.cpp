#include "Runtime/Animation/AnimationPropertyBindingCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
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

AnimationPropertyBindingCache s_Cache;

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

int32_t AnimationPropertyBindingCache::BindBuiltin(int32_t classID, uint32_t attributeHash, Transform& transform,
                                                   BoundProperty& bound)
{
    bound = BoundProperty{};
    const ClassTypeRecord* type = FindTypeByClassID(classID);
    if (type == nullptr)
        return -1;
    const GameObject& gameObject = transform.GetGameObject();
    for (size_t i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Tessaly::Component& component = gameObject.GetComponentAtIndex(i);
        if (IsDerivedFrom(*component.GetTypeRecord(), *type))
            return BindInTable(component, attributeHash, bound);
    }
    return -1;
}

int32_t AnimationPropertyBindingCache::BindScript(int32_t scriptInstanceID, uint32_t attributeHash,
                                                  Transform& transform, BoundProperty& bound, bool objectReference)
{
    bound = BoundProperty{};
    const GameObject& gameObject = transform.GetGameObject();
    PravixBehaviour* behaviour = nullptr;
    for (size_t i = 0; i < gameObject.GetComponentCount() && behaviour == nullptr; ++i)
    {
        auto* candidate = dynamic_cast<PravixBehaviour*>(&gameObject.GetComponentAtIndex(i));
        if (candidate != nullptr && candidate->GetScriptInstanceID() == scriptInstanceID)
            behaviour = candidate;
    }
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
        return 0.0f;
    }
}

bool WritePPtrBinding(const BoundProperty& bound, int32_t instanceID)
{
    if (bound.type != kBoundPropertyManagedReference)
        return false;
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
        return 0;
    ManagedObjectPtr stored = nullptr;
    std::memcpy(&stored, bound.target, sizeof(stored));
    return ManagedObjectInstanceID(stored);
}
