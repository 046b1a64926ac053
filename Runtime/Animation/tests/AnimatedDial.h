#pragma once
#include "Runtime/BaseClasses/Component.h"
#include "Runtime/Core/Modules/IAnimationBinding.h"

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

// The dial's "reading", which no field holds: a binding object of the dial's own answers it, as a
// component module's would, writing twice the curve's value into m_Level. It resolves the reading to the
// code 7 when curves are made and to the property 70 when they bind, and remembers the last property
// written.
class AnimatedDialBinding final : public IAnimationBinding
{
public:
    static constexpr int32_t kCustomType = 30;
    static constexpr uint32_t kReadingCode = 7;
    static constexpr int32_t kReadingProperty = 70;

    float GetFloatValue(const BoundCurve& bound) const override;
    void SetFloatValue(const BoundCurve& bound, float value) const override;
    void SetPPtrValue(const BoundCurve&, int32_t) const override {}
    int32_t GetPPtrValue(const BoundCurve&) const override { return 0; }
    bool GenerateBinding(const char* attribute, bool isObjectReferenceCurve, BoundCurve& bound) const override;
    int32_t GetPPtrClassID(const BoundCurve& bound, int32_t& propertyIndex) const override;

    mutable int32_t lastProperty = 0;
};

// Registered once through the animation interface at the tests' start-up.
AnimatedDialBinding& GetAnimatedDialBinding();
