#pragma once
#include <cstdint>

// A type of a higher module that the binding records carry; this interface only passes it through.
class Object;

// One animation curve bound to a property of its target, as the animation module keeps it.
struct BoundCurve
{
    int32_t propertyIndex = 0;
    uint32_t attributeHash = 0;
    bool isObjectReferenceCurve = false;
    Object* targetObject = nullptr;
};

// How the animation module reads and writes the properties of one kind of engine object that has no
// binding of its own: the module registers one per class ID and binding kind (it is not built yet).
class IAnimationBinding
{
public:
    virtual ~IAnimationBinding() = default;

    virtual float GetValue(const BoundCurve& bound) const = 0;
    virtual void SetValue(const BoundCurve& bound, float value) const = 0;
    // Whether a curve on the attribute can be bound; when it can, the record takes what identifies it.
    virtual bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const = 0;
    // The value type ID of the bound property with its index written out, or -1 when nothing answers.
    virtual int32_t GetBoundValueType(const BoundCurve& bound, int32_t& propertyIndex) const = 0;
};
