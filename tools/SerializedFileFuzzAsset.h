#pragma once
#include <cstdint>

#include "Runtime/BaseClasses/ObjectDefines.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/TransferFunctions.h"

// The asset class the serialized-file fuzz target reads and its seed generator writes: the serialize
// tests' "SerializeTestAsset" (class 330), a field of each kind. One definition keeps the seeds in
// the layout the target reads.
namespace serializedfilefuzz
{
constexpr int32_t kFuzzAssetClassID = 330;

struct Reference
{
    int32_t m_InstanceID = 0;
    static const char* GetTypeString() { return "PPtr<Object>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, m_InstanceID);
    }
};

class FuzzAsset : public Object
{
    TESSALY_DECLARE_OBJECT_CLASS(FuzzAsset)

public:
    FuzzAsset(MemLabel label, ObjectCreationMode creationMode) : Object(label, creationMode), m_Values(label) {}
    static const char* GetTypeString() { return "SerializeTestAsset"; }
    void TransferWrite(WriteTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferRead(ReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferTypeTree(TypeTreeTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferReadSwapped(ReadSwappedTransfer& transfer) override { transfer.Transfer(*this, "Base"); }
    void TransferSafeRead(SafeReadTransfer& transfer) override { transfer.Transfer(*this, "Base"); }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Number, "m_Number");
        transfer.Transfer(m_Ratio, "m_Ratio");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Other, "m_Other");
    }

    int32_t m_Number = 0;
    float m_Ratio = 0;
    EngineString m_Name;
    dynamic_array<int32_t> m_Values;
    Reference m_Other;
};

// Memory, the file system root, the object model with FuzzAsset registered, the game managers, the
// transfer service and the persistent manager: what reading and writing such files needs.
void StartObjectModelWithFuzzAsset();
} // namespace serializedfilefuzz
