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
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(AnimatedDial)
