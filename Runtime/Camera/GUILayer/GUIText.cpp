#include "Runtime/Camera/GUILayer/GUIText.h"

#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/GameCode/BehaviourTransfer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Transfer/TransferFunctions.h"

ClassTypeRecord GUIText::s_TypeRecord;

void GUIText::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<GUIText>(&GUIElement::s_TypeRecord, kClassID, "GUIText", "TextRenderingPrivate", false));
}

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
}
TESSALY_IMPLEMENT_TRANSFER_SLOTS(GUIText)

Material* GUIText::GetMaterial() const
{
    return m_Material.Dereference();
}
