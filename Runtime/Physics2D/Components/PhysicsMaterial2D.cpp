#include "Runtime/Physics2D/Components/PhysicsMaterial2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/BaseClasses/NamedObjectTransfer.h"
#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/TypeRegistry.h"

ClassTypeRecord PhysicsMaterial2D::s_TypeRecord;

void PhysicsMaterial2D::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<PhysicsMaterial2D>(&NamedObject::s_TypeRecord, kClassID, "PhysicsMaterial2D", "", false));
}

PhysicsMaterial2D::PhysicsMaterial2D(MemLabel label, ObjectCreationMode creationMode) : NamedObject(label, creationMode)
{
}

template <class TransferFunction> void PhysicsMaterial2D::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Bounciness, "m_Bounciness");
}

TESSALY_IMPLEMENT_TRANSFER_SLOTS(PhysicsMaterial2D)

void PhysicsMaterial2D::ResetToDefaults()
{
    NamedObject::ResetToDefaults();
    m_Friction = kDefaultFriction;
    m_Bounciness = kDefaultBounciness;
}

void PhysicsMaterial2D::CheckConsistency()
{
    NamedObject::CheckConsistency();
    // A clamp lets NaN through, so a stored NaN takes the default.
    m_Friction = std::isnan(m_Friction) ? kDefaultFriction : std::clamp(m_Friction, 0.0f, kMaxFriction);
    m_Bounciness = std::isnan(m_Bounciness) ? kDefaultBounciness : std::clamp(m_Bounciness, 0.0f, 1.0f);
}

void PhysicsMaterial2D::SetFriction(float friction)
{
    if (!std::isnan(friction))
        m_Friction = std::clamp(friction, 0.0f, kMaxFriction);
}

void PhysicsMaterial2D::SetBounciness(float bounciness)
{
    if (!std::isnan(bounciness))
        m_Bounciness = std::clamp(bounciness, 0.0f, 1.0f);
}
