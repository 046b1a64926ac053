#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Containers/DynamicArray.h"
#include "Runtime/Shaders/KeywordBitSet.h"
#include "Runtime/Shaders/Serialized/SerializedTransferHelpers.h"
#include "Runtime/Shaders/ShaderErrors.h"

// The parameter tables of a serialized sub-program. Each record names its property through an index into
// its pass's name map; the name itself is kept beside it, filled after the pass is read and read before
// it is written. Members other than the name and its index start as zero.

// Vector and matrix parameters store the same fields but their last byte: the vector's dimension, or
// the matrix's row count.
struct SerializedNumericParameter
{
    static constexpr size_t kMinimumStoredSize = 16;
    EngineString m_Name;
    int32_t m_NameIndex = -1;
    int32_t m_Index = 0;
    int32_t m_ArraySize = 0;
    int32_t m_Type = 0;

protected:
    template <class TransferFunction>
    void TransferWithLastByte(TransferFunction& transfer, int8_t& last, const char* name)
    {
        transfer.Transfer(m_NameIndex, "m_NameIndex");
        transfer.Transfer(m_Index, "m_Index");
        transfer.Transfer(m_ArraySize, "m_ArraySize");
        TransferSignedByte(transfer, m_Type, "m_Type");
        transfer.Transfer(last, name);
        transfer.Align();
    }
};

struct SerializedVectorParameter : SerializedNumericParameter
{
    int8_t m_Dim = 0;

    static const char* GetTypeString() { return "VectorParameter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferWithLastByte(transfer, m_Dim, "m_Dim");
    }
};

struct SerializedMatrixParameter : SerializedNumericParameter
{
    int8_t m_RowCount = 0;

    static const char* GetTypeString() { return "MatrixParameter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferWithLastByte(transfer, m_RowCount, "m_RowCount");
    }
};

struct SerializedTextureParameter
{
    static constexpr size_t kMinimumStoredSize = 16;
    EngineString m_Name;
    int32_t m_NameIndex = -1;
    int32_t m_Index = 0;
    int32_t m_SamplerIndex = 0;
    int32_t m_Dim = 0;

    static const char* GetTypeString() { return "TextureParameter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NameIndex, "m_NameIndex");
        transfer.Transfer(m_Index, "m_Index");
        transfer.Transfer(m_SamplerIndex, "m_SamplerIndex");
        TransferSignedByte(transfer, m_Dim, "m_Dim");
        transfer.Align();
    }
};

struct SerializedBufferBinding
{
    static constexpr size_t kMinimumStoredSize = 8;
    EngineString m_Name;
    int32_t m_NameIndex = -1;
    int32_t m_Index = 0;

    static const char* GetTypeString() { return "BufferBinding"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NameIndex, "m_NameIndex");
        transfer.Transfer(m_Index, "m_Index");
    }
};

struct SerializedUAVParameter
{
    static constexpr size_t kMinimumStoredSize = 12;
    EngineString m_Name;
    int32_t m_NameIndex = -1;
    int32_t m_Index = 0;
    int32_t m_OriginalIndex = 0;

    static const char* GetTypeString() { return "UAVParameter"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NameIndex, "m_NameIndex");
        transfer.Transfer(m_Index, "m_Index");
        transfer.Transfer(m_OriginalIndex, "m_OriginalIndex");
    }
};

// A constant buffer stores its matrices before its vectors, the opposite of the sub-program's own lists.
struct SerializedConstantBuffer
{
    static constexpr size_t kMinimumStoredSize = 16;
    EngineString m_Name;
    int32_t m_NameIndex = -1;
    std::vector<SerializedMatrixParameter> m_MatrixParams;
    std::vector<SerializedVectorParameter> m_VectorParams;
    int32_t m_Size = 0;

    static const char* GetTypeString() { return "ConstantBuffer"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_NameIndex, "m_NameIndex");
        transfer.Transfer(m_MatrixParams, "m_MatrixParams");
        transfer.Transfer(m_VectorParams, "m_VectorParams");
        transfer.Transfer(m_Size, "m_Size");
    }
};

// One vertex input binding: stored as two signed bytes, held as two ints; a read element starts unbound.
struct ShaderBindChannel
{
    static constexpr size_t kMinimumStoredSize = 2;
    int32_t source = -1;
    int32_t target = -1;

    static const char* GetTypeString() { return "ShaderBindChannel"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferSignedByte(transfer, source, "source");
        TransferSignedByte(transfer, target, "target");
    }
    bool operator==(const ShaderBindChannel&) const = default;
};

// The vertex input bindings of a sub-program, stored as "ParserBindChannels".
struct ChannelBindings
{
    dynamic_array<ShaderBindChannel> m_Channels;
    // The vertex input channels the program reads, one bit per source.
    uint32_t m_SourceMap = 0;

    // A binding to a target already bound takes that binding over; a target of -1 binds nothing. Either way
    // the source's bit is set. With validation an invalid pair is recorded in the errors instead and
    // nothing changes.
    void Add(int32_t source, int32_t target, bool validate, ShaderErrors* errors);
    static bool IsValidPair(int32_t source, int32_t target);

    static const char* GetTypeString() { return "ParserBindChannels"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Channels, "m_Channels");
        transfer.Align();
        transfer.Transfer(m_SourceMap, "m_SourceMap");
    }
};

// One compiled variant of a program stage: which entry of the shader's program blob holds its code, and
// the bindings and parameters that code expects. The code and the keyword set are never serialized: the
// first is filled from a blob entry, the second from the pass's name map.
struct SerializedSubProgram
{
    static constexpr int kVersion = 2;
    static constexpr uint32_t kNoBlobEntry = 0xFFFFFFFFu;
    static constexpr int32_t kAnyHardwareTier = 3;
    static constexpr size_t kMinimumStoredSize = 44;

    SerializedSubProgram()
    {
        m_VectorParams.reserve(8);
        m_MatrixParams.reserve(4);
        m_TextureParams.reserve(4);
    }

    int32_t m_ShaderHardwareTier = kAnyHardwareTier;
    int32_t m_GpuProgramType = 0;
    dynamic_array<uint8_t> m_Code{kMemDynamicArray};
    uint32_t m_BlobIndex = kNoBlobEntry;
    ChannelBindings m_Channels;
    dynamic_array<uint16_t> m_KeywordIndices;
    KeywordBitSet m_KeywordSet;
    std::vector<SerializedVectorParameter> m_VectorParams;
    std::vector<SerializedMatrixParameter> m_MatrixParams;
    std::vector<SerializedTextureParameter> m_TextureParams;
    std::vector<SerializedUAVParameter> m_UAVParams;
    std::vector<SerializedBufferBinding> m_BufferParams;
    std::vector<SerializedConstantBuffer> m_ConstantBuffers;
    std::vector<SerializedBufferBinding> m_ConstantBufferBindings;

    static const char* GetTypeString() { return "SerializedSubProgram"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(kVersion);
        transfer.Transfer(m_BlobIndex, "m_BlobIndex");
        transfer.Transfer(m_Channels, "m_Channels");
        transfer.Transfer(m_KeywordIndices, "m_KeywordIndices");
        TransferSignedByte(transfer, m_ShaderHardwareTier, "m_ShaderHardwareTier");
        TransferSignedByte(transfer, m_GpuProgramType, "m_GpuProgramType");
        transfer.Align();
        transfer.Transfer(m_VectorParams, "m_VectorParams");
        transfer.Transfer(m_MatrixParams, "m_MatrixParams");
        transfer.Transfer(m_TextureParams, "m_TextureParams");
        transfer.Transfer(m_BufferParams, "m_BufferParams");
        transfer.Transfer(m_ConstantBuffers, "m_ConstantBuffers");
        transfer.Transfer(m_ConstantBufferBindings, "m_ConstantBufferBindings");
        transfer.Transfer(m_UAVParams, "m_UAVParams");
    }
};

struct SerializedProgram
{
    static constexpr size_t kMinimumStoredSize = 4;
    std::vector<SerializedSubProgram> m_SubPrograms;

    static const char* GetTypeString() { return "SerializedProgram"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_SubPrograms, "m_SubPrograms");
    }
};
