#pragma once
#include <cfloat>
#include <cstdint>
#include <set>
#include <type_traits>
#include <vector>

#include "Runtime/BaseClasses/ObjectTransfer.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

// The stored inputs of a procedural material: a value of four scalars and a texture, enumeration
// items, and the input record itself.

enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputNeverHint = 0x1,
    kSubstanceInputChangedBySetter = 0x2,
    kSubstanceInputAsksForHint = 0x4,
    kSubstanceInputPushNext = 0x8,
    kSubstanceInputClamp = 0x10,
};

enum SubstanceInputKind : int32_t
{
    kSubstanceInputEnumeration = 7,
    kSubstanceInputTexture = 8,
};

// An internal type's value components (0 for images and unknown types), and whether they are integers.
int SubstanceComponentCount(int32_t internalType);
bool IsSubstanceIntegerType(int32_t internalType);

// A Texture2D reference kept as its instance id.
struct Texture2DReference
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return "PPtr<Texture2D>"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};

struct SubstanceValue
{
    float scalar[4] = {};
    Texture2DReference texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[4] = {"scalar[0]", "scalar[1]", "scalar[2]", "scalar[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(scalar[i], kNames[i]);
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    EngineString text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

using SubstanceUIDSet = std::set<uint32_t>;

// An ordered set stored as "set": a count and the values in ascending order. Reading inserts the
// stored values in stream order, so repeats collapse.
template <class TransferFunction>
void TransferUIDSet(TransferFunction& transfer, SubstanceUIDSet& set, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, PPtrRemapVisitor>)
    {
        return;
    }
    else if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.OpenField(name, "set", &set, kNoMetaFlags);
        transfer.OpenArrayField("Array", "Array", nullptr, kNoMetaFlags);
        uint32_t element = 0;
        transfer.Transfer(element, "data");
        transfer.CloseArrayField();
        transfer.CloseField();
    }
    else
    {
        std::vector<uint32_t> values;
        if constexpr (!kIsReadingTransfer<TransferFunction>)
            values.assign(set.begin(), set.end());
        transfer.Transfer(values, name);
        if constexpr (kIsReadingTransfer<TransferFunction>)
        {
            // A converting read that finds no stored set leaves the one in memory.
            bool stored = true;
            if constexpr (std::is_same_v<TransferFunction, SafeReadTransfer>)
                stored = transfer.DidCloseField();
            if (stored)
                set = SubstanceUIDSet(values.begin(), values.end());
        }
    }
}

struct SubstanceInput
{
    EngineString name;
    EngineString label;
    EngineString group;
    EngineString visibleIf;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    std::vector<EngineString> componentLabels;
    float minimum = -FLT_MAX;
    float maximum = FLT_MAX;
    float step = 0.0f;
    uint32_t flags = kSubstanceInputPushNext;
    SubstanceUIDSet alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;
    // Run time: the input's UID in the current link.
    uint32_t linkedUID = 0;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(label, "label");
        transfer.Transfer(group, "group");
        transfer.Transfer(visibleIf, "visibleIf");
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(componentLabels, "componentLabels");
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        TransferUIDSet(transfer, alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
        // A loaded input asks for no hint and is pushed on its first computation.
        if constexpr (kIsReadingTransfer<TransferFunction>)
            flags = (flags & ~uint32_t(kSubstanceInputAsksForHint)) | kSubstanceInputPushNext;
    }
};
