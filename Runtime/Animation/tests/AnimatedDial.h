#pragma once
#include "Runtime/BaseClasses/Component.h"

// A component with a float and a bool field for animation curves to drive, and a stored float it keeps
// nowhere; it counts the times it hears that its fields were animated.
class AnimatedDial : public Tessaly::Component
{
    TESSALY_DECLARE_OBJECT_CLASS(AnimatedDial)

public:
    AnimatedDial(MemLabel label, ObjectCreationMode creationMode) : Tessaly::Component(label, creationMode) {}
    void AwakeAfterLoad(AwakeMode awakeMode) override;

    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

    float m_Level = 0;
    bool m_Lit = false;
    int animatedNotices = 0;
};
