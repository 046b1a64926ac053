#include "Runtime/Animation/tests/AnimatedDial.h"

#include <cstring>

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord AnimatedDial::s_TypeRecord;

void AnimatedDial::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<AnimatedDial>(&Tessaly::Component::s_TypeRecord, 342, "AnimatedDial", "", false));
}

void AnimatedDial::AwakeAfterLoad(AwakeMode awakeMode)
{
    if (awakeMode == AwakeMode(16))
        ++animatedNotices;
}

template <class TransferFunction> void AnimatedDial::Transfer(TransferFunction& transfer)
{
    Tessaly::Component::Transfer(transfer);
    transfer.Transfer(m_Level, "m_Level");
    transfer.Transfer(m_Lit, "m_Lit");
    transfer.Align();
    // Stored but held nowhere in the object: its type-tree node has no byte offset.
    float reading = m_Level * 2;
    transfer.Transfer(reading, "m_Reading");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AnimatedDial)

float AnimatedDialBinding::GetFloatValue(const BoundCurve& bound) const
{
    return static_cast<AnimatedDial*>(bound.targetObject)->m_Level / 2;
}

void AnimatedDialBinding::SetFloatValue(const BoundCurve& bound, float value) const
{
    static_cast<AnimatedDial*>(bound.targetObject)->m_Level = value * 2;
    lastProperty = bound.propertyIndex;
}

bool AnimatedDialBinding::GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const
{
    if (isObjectReferenceCurve || std::strcmp(attribute, "reading") != 0)
        return false;
    bound.attributeHash = kReadingCode;
    return true;
}

int32_t AnimatedDialBinding::GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const
{
    if (bound.attributeHash != kReadingCode)
        return -1;
    propertyIndex = kReadingProperty;
    return 100002;
}

AnimatedDialBinding& GetAnimatedDialBinding()
{
    static AnimatedDialBinding s_Binding;
    return s_Binding;
}
