#pragma once
#include <cstdint>

#include "Runtime/Graphics/Mesh/VertexFormat.h"

class NamedObject;

// One stream of a vertex data block: its vertices one after the other, each holding the stream's
// channels in ascending channel order without padding.
struct VertexStream
{
    uint32_t channelMask;
    // Byte offset of the stream's first vertex in the data block; a multiple of 16.
    uint32_t offset;
    uint8_t stride;

    friend bool operator==(const VertexStream&, const VertexStream&) = default;
};

// A channel's first element and the bytes from one vertex's element to the next.
struct StridedPointer
{
    uint8_t* pointer;
    uint32_t stride;
};

// The vertices of a mesh: up to eight channels, each with its own format and component count,
// interleaved into up to four streams of one data block. The block is 32-byte aligned with 16 zeroed
// bytes beyond the data, so vector code may touch whole 16-byte units at a stream's end. Not
// thread-safe: it is written only while its SharedMeshData is held by its mesh alone.
class VertexData
{
public:
    VertexData() { Reset(); }
    ~VertexData() { FreeData(); }
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Lays out the channels (addChannels or those present and not removed) over the streams the masks
    // assign them to; channels in addChannels take their format from formats, the others keep theirs.
    // Touches no data.
    void UpdateStreams(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                       const uint32_t streamMasks[kVertexStreamCount],
                       const ChannelFormat formats[kVertexChannelCount]);
    // The same re-layout keeping the values of the channels present before and after it, converted to
    // their new formats; new bytes are zero.
    void Resize(uint32_t vertexCount, uint32_t addChannels, uint32_t removeChannels,
                const uint32_t streamMasks[kVertexStreamCount], const ChannelFormat formats[kVertexChannelCount]);

    // Becomes a copy of the source restricted to the channels of the mask, in the source's streams and
    // formats.
    void CopyWithChannels(const VertexData& source, uint32_t channelMask);
    // Describes a caller-owned array as one channel in stream 0, so that channels can be copied from or
    // into plain arrays. The array is never freed here.
    void InitSingleChannel(void* data, uint32_t vertexCount, int channel, uint8_t format, uint8_t dimension);
    // Copies the channels of the mask for vertexCount vertices into the destination, converting formats.
    void CopyChannelsTo(VertexData& destination, uint32_t channelMask, uint32_t vertexCount) const;
    // Colours become 0xFF bytes (opaque white), every other channel zero bytes.
    void FillNewVertices(uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);
    // Byte-reverses every Float32 and Float16 component; other formats are bytes already.
    void SwapEndianness();

    void GetChannelFormats(ChannelFormat formats[kVertexChannelCount]) const;
    void GetStreamMasks(uint32_t streamMasks[kVertexStreamCount]) const;

    void Swap(VertexData& other);
    // No channels, no vertices, no block.
    void Reset();
    void FreeData();

    // {null, 1} for channel -1, an absent channel or no block.
    StridedPointer GetChannelPointer(int channel, uint32_t firstVertex) const;

    const ChannelInfo* GetChannels() const { return m_Channels; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const VertexStream* GetStreams() const { return m_Streams; }
    const VertexStream& GetStream(int stream) const { return m_Streams[stream]; }
    bool HasChannel(int channel) const { return channel >= 0 && m_Channels[channel].dimension != 0; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint32_t GetTotalStride() const { return m_TotalStride; }
    uint8_t* GetDataPtr() const { return m_Data; }
    // Positions, normals and tangents absent or Float32, and the texture coordinates whole 4-byte words.
    bool HasFloatLayout() const { return m_FloatLayout; }

    // Serialized as "VertexData": the channel mask, the vertex count, the channel table and the block.
    // A read refuses data that does not match its own layout, leaving this empty and naming the owner in
    // its error. Defined in VertexDataTransfer.h.
    template <class TransferFunction> void Transfer(TransferFunction& transfer, const NamedObject* owner = nullptr);

private:
    // Reads a stored channel table of storedCount entries as today's layout and rebuilds the streams;
    // answers why the layout cannot be read (the data is then empty), or null with the layout's bytes.
    const char* AdoptStoredChannels(const ChannelInfo* stored, uint32_t storedCount, uint64_t& layoutSize);
    // The block the stored bytes go into, or null to step over them: refused data leaves this empty and
    // is reported against the owner; without stored bytes the layout stays without a block.
    uint8_t* AcceptStoredBlock(const char* refusal, uint64_t layoutSize, int32_t storedSize, bool stored,
                               const NamedObject* owner);
    void AllocateData();

    ChannelInfo m_Channels[kVertexChannelCount];
    VertexStream m_Streams[kVertexStreamCount];
    uint32_t m_TotalStride;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels;
    uint32_t m_VertexCount;
    uint32_t m_DataSize;
    bool m_FloatLayout;
    bool m_OwnsData = true;
};

// Copies every channel of the mask for vertexCount vertices from one layout and block to another,
// converting between formats and component counts. A format pair without a conversion logs
// "Unsupported conversion of vertex formats" once for its channel and leaves that channel unwritten.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const ChannelInfo* sourceChannels,
                  const VertexStream* sourceStreams, const uint8_t* sourceData, const ChannelInfo* destinationChannels,
                  const VertexStream* destinationStreams, uint8_t* destinationData);
