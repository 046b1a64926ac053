#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/Animation/AnimationClipBindings.h"
#include "Runtime/Pravix/ScriptingTypes.h"

class IAnimationBinding;
class Object;
class Transform;

// What a bound property writes: the codes animation curves are resolved to. Any other code is the custom
// type of the binding object that reads and writes the property.
enum BoundPropertyType : int32_t
{
    kBoundPropertyUnbound = 0,
    kBoundPropertyFloat = 5,
    // A bool stored in one byte.
    kBoundPropertyBool = 6,
    kBoundPropertyGameObjectActive = 7,
    // An object reference held by a script's managed instance.
    kBoundPropertyManagedReference = 9,
};

// The value type a binding answers with; -1 when nothing bound.
inline constexpr int32_t kBoundValueBool = 100001;
inline constexpr int32_t kBoundValueFloat = 100002;

// One animated property: the address of the value, what is stored there, and the object holding it. A
// property of a custom type keeps instead its binding object and the two values that object resolved.
struct BoundProperty
{
    void* target = nullptr;
    int32_t type = kBoundPropertyUnbound;
    Object* targetObject = nullptr;
    IAnimationBinding* customBinding = nullptr;
    int32_t customValue = 0;
    uint32_t customAttribute = 0;
};

// The bindable float and bool fields of one native class, by the CRC-32 of their dotted paths
// ("m_Color.r"), sorted by hash; offsets are bytes into the object.
class PropertyBindingTable
{
public:
    struct Entry
    {
        uint32_t attributeHash;
        int32_t offset;
        int32_t type;
        // The engine class an object reference holds; 0 for the others.
        int32_t classID = 0;
    };

    // From the object's type tree; fields without a place in the object are left out. With a managed
    // instance, the table holds the instance's fields instead, by their offsets into it, its object
    // references to engine objects among them.
    explicit PropertyBindingTable(Object& object, ManagedObjectPtr instance = nullptr);
    const Entry* Find(uint32_t attributeHash) const;
    size_t GetEntryCount() const { return m_Entries.size(); }

private:
    std::vector<Entry> m_Entries;
};

// The process's tables of bindable fields, one per class, each built the first time an object of the
// class is bound. The animation module creates it at start-up and frees it at clean-up. Main thread.
class AnimationPropertyBindingCache
{
public:
    static constexpr int32_t kCustomTypeCount = 31;

    // The binding answers curves of the class and of classes derived from it under the custom type. A
    // later registration of a custom type replaces the binding object; a type outside the slots is
    // ignored.
    void RegisterAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* binding);
    // The stored form of a curve given by texts: their hashes, or for a class with a registered binding
    // that takes the attribute, that binding's custom type and attribute code. Animator curves on the
    // animator's own curve names take their index and the animator's custom type.
    GenericBinding MakeGenericBinding(std::string_view path, int32_t classID, int32_t scriptInstanceID,
                                      std::string_view attribute, bool objectReference) const;
    // The binding's property on the transform's game object; the value type, or -1 with nothing bound.
    // An animator curve answers a float without a property: the animator takes those itself.
    int32_t BindFloatCurve(const GenericBinding& binding, Transform& transform, BoundProperty& bound);
    // An object-reference curve: the class ID its property holds, or -1.
    int32_t BindPPtrCurve(const GenericBinding& binding, Transform& transform, BoundProperty& bound);
    // Through the binding object of the binding's custom type, on the first component of its class (the
    // first script running its script for class 114).
    int32_t BindCustom(const GenericBinding& binding, Transform& transform, BoundProperty& bound) const;
    // The float or bool field at the attribute's hash in the object; the value type, or -1.
    int32_t BindInTable(Object& object, uint32_t attributeHash, BoundProperty& bound);
    // The first component of the class (or derived) on the transform's game object, then its field.
    int32_t BindBuiltin(int32_t classID, uint32_t attributeHash, Transform& transform, BoundProperty& bound);
    // A field of the managed instance of the first script component on the transform's game object
    // that runs the script; scripts of one managed class share a table. An object-reference curve
    // binds only a reference field and answers the class ID it holds.
    int32_t BindScript(int32_t scriptInstanceID, uint32_t attributeHash, Transform& transform, BoundProperty& bound,
                       bool objectReference = false);
    // The active state of the transform's game object, never of the animated root (path hash 0).
    int32_t BindGameObjectActive(uint32_t pathHash, uint32_t attributeHash, Transform& transform,
                                 BoundProperty& bound) const;
    void Clear()
    {
        m_ClassTables.clear();
        m_ScriptTables.clear();
        m_Registrations.clear();
        m_CustomBindings.fill(nullptr);
    }
    size_t GetScriptTableCount() const { return m_ScriptTables.size(); }

private:
    struct Registration
    {
        int32_t classID;
        int32_t customType;
    };

    std::vector<Registration> m_Registrations;
    std::array<IAnimationBinding*, kCustomTypeCount> m_CustomBindings{};
    std::map<int32_t, PropertyBindingTable> m_ClassTables;
    // Searched in order; there are few script classes with animated fields.
    std::vector<std::pair<ManagedClassHandle, PropertyBindingTable>> m_ScriptTables;
};

AnimationPropertyBindingCache& GetAnimationPropertyBindingCache();

// The standard CRC-32 of the text, as paths and attributes are hashed.
uint32_t AnimationBindingHash(std::string_view text);

// Values beyond ±0.001 are true. Writes report whether the stored value changed; the active state and
// the custom types, whose binding objects write, report no change.
bool WriteFloatBinding(const BoundProperty& bound, float value);
float ReadFloatBinding(const BoundProperty& bound);
// Object references by instance ID: the write stores the object's managed wrapper and reports whether
// the reference changed; the read answers 0 for none.
bool WritePPtrBinding(const BoundProperty& bound, int32_t instanceID);
int32_t ReadPPtrBinding(const BoundProperty& bound);
