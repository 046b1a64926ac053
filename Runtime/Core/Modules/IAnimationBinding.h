#pragma once
#include <cstdint>

// A type of a higher module that the binding records carry; this interface only passes it through.
class Object;

// One animation curve bound to a property of its target, as the animation module keeps it: the value
// GenerateBinding writes, and the one GetPPtrClassID resolves it to, which the get and set operations read.
struct BoundCurve
{
    // The resolved value.
    int32_t propertyIndex = 0;
    // The value written at binding time.
    uint32_t attributeHash = 0;
    bool isObjectReferenceCurve = false;
    Object* targetObject = nullptr;
};

// How the animation module reads and writes the properties of one kind of engine object: float curves
// through the float operations, object-reference curves through the reference ones. The module registers
// one per class ID and binding kind (IAnimation). Main thread.
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;

    virtual float GetFloatValue(const BoundCurve& bound) const = 0;
    virtual void SetFloatValue(const BoundCurve& bound, float value) const = 0;
    // The instance id of the object the curve sets (0 for none).
    virtual void SetPPtrValue(const BoundCurve& bound, int32_t instanceID) const = 0;
    virtual int32_t GetPPtrValue(const BoundCurve& bound) const = 0;
    // Whether a curve on the attribute can be bound; when it can, the record takes what identifies it.
    virtual bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const = 0;
    // The value type ID of the bound property with its resolved value written out, or -1 when nothing
    // answers.
    virtual int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const = 0;
};
