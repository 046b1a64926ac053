#pragma once
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Core/Containers/ConstantString.h"

// The base of every asset that carries its own name.
class NamedObject : public EditorExtension
{
    TESSALY_DECLARE_OBJECT_CLASS(NamedObject)

public:
    NamedObject(MemLabel label, ObjectCreationMode creationMode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str() != nullptr ? m_Name.c_str() : ""; }
    // An equal text keeps the stored string and its sharing.
    void SetName(const char* name) override;
    // A name read from data is kept under the string label, not the object's.
    void AssignStoredName(const char* name);
    const SharedConstString& GetNameString() const { return m_Name; }

    // Serialized: "m_Name" ("string", aligned after it), after the base fields. Defined in
    // NamedObjectTransfer.h, for the routines of derived classes.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    TESSALY_DECLARE_TRANSFER_SLOTS

private:
    SharedConstString m_Name;
};
