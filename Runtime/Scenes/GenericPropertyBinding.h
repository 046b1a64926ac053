#pragma once
#include <cstdint>

#include "Runtime/Core/Modules/IAnimationBinding.h"

// Lets animation curves read and write simple properties of an engine class through a get and a set
// function per property, named by the CRC-32 of the property name (names are not kept, so two names
// with one CRC-32 are one property). At most 16 properties. Main thread.
class GenericPropertyBinding : public IAnimationBinding
{
public:
    static constexpr int kMaxProperties = 16;

    using GetFunction = float (*)(Object* target);
    using SetFunction = void (*)(Object* target, float value);

    // Takes the next place; false, with an error, when all 16 are taken.
    bool RegisterProperty(const char* name, int32_t valueTypeID, GetFunction get, SetFunction set);

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    // Its properties are floats: no reference is set, and 0 is read.
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    // Never for an object-reference curve; otherwise when the name's CRC-32 is registered, which the
    // record then keeps as its attribute.
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;

private:
    // The first registered place with the hash, or -1.
    int32_t FindProperty(uint32_t hash) const;

    uint32_t m_Hashes[kMaxProperties] = {};
    GetFunction m_Getters[kMaxProperties] = {};
    SetFunction m_Setters[kMaxProperties] = {};
    int32_t m_ValueTypes[kMaxProperties] = {};
    uint32_t m_Count = 0;
};
