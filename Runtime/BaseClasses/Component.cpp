#include "Runtime/BaseClasses/Component.h"

#include "Runtime/BaseClasses/ComponentTransfer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/TypeRegistry.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FormatToString.h"

namespace Tessaly
{
ClassTypeRecord Component::s_TypeRecord;

void Component::RegisterObjectClass()
{
    GetTypeRegistry().RegisterClass(
        MakeClassRegistration<Component>(&EditorExtension::s_TypeRecord, 2, "Component", "Tessaly", false));
}

void Component::CheckConsistency()
{
    if (m_GameObject == nullptr || m_GameObject->GetComponentIndex(this) >= 0)
        return;
    ReportMessage(
        FormatToString("CheckConsistency: GameObject does not reference component %s. Fixing.", GetClassName()).c_str(),
        0, __FILE__, __LINE__, kLogError, m_GameObject->GetInstanceID());
    m_GameObject->AttachComponent(*this);
}

const char* Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    if (m_GameObject != nullptr)
        m_GameObject->SetName(name);
}

void Component::SetEnabled(bool enabled)
{
    (void)enabled;
    WarningString(
        FormatToString(
            "Component of class '%s' does not support SetEnabled calls. Do not call SetEnabled on this class.",
            GetClassName())
            .c_str());
}

void Component::SendMessageToGameObject(const MessageDef& message, MessageData* data)
{
    if (m_GameObject != nullptr)
        m_GameObject->SendMessageToComponents(message, data);
}
} // namespace Tessaly

TESSALY_IMPLEMENT_TRANSFER_SLOTS(Tessaly::Component)
