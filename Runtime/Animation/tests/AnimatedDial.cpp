#include "Runtime/Animation/tests/AnimatedDial.h"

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
