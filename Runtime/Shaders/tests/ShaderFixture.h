#pragma once
#include <bit>
#include <cstdint>
#include <string>

#include "Runtime/BaseClasses/tests/ObjectTransferTestSupport.h"

// A small shader as stored, written value by value in either byte order: one sub-shader with one pass
// whose vertex and fragment programs have one sub-program each, two properties, and tags spelled as the
// tag registry holds them.
namespace shaderfixture
{
using objecttransfertests::Bytes;
using objecttransfertests::StoredBytes;

inline StoredBytes& F32(StoredBytes& b, float value)
{
    return b.U32(std::bit_cast<uint32_t>(value));
}

// A value-or-property pair without a property.
inline StoredBytes& Value(StoredBytes& b, float value)
{
    return F32(b, value).String("<noninit>");
}

inline void RenderState(StoredBytes& b)
{
    b.String("FORWARD");
    for (int target = 0; target < 8; target++)
    {
        Value(b, target == 0 ? 5.0f : 1.0f);
        Value(b, target == 0 ? 10.0f : 0.0f);
        Value(b, 1.0f);
        Value(b, 0.0f);
        Value(b, 0.0f);
        Value(b, 0.0f);
        Value(b, 15.0f);
    }
    b.Value(0, 1).Value(0, 3); // rtSeparateBlend, padding
    for (float v : {4.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f})
        Value(b, v);
    for (int face = 0; face < 3; face++)
        for (float v : {0.0f, 0.0f, 0.0f, 8.0f})
            Value(b, v);
    for (float v : {255.0f, 255.0f, 0.0f, 0.0f, 0.0f, 0.0f})
        Value(b, v);
    for (float v : {0.5f, 0.5f, 0.5f, 1.0f})
        Value(b, v);
    b.String("<noninit>");
    b.U32(0).U32(7);                                    // fogMode, gpuProgramID
    b.U32(1).String("LIGHTMODE").String("ForwardBase"); // m_Tags
    b.U32(0);                                           // m_LOD
    b.Value(0, 1).Value(0, 3);                          // lighting, padding
}

inline void EmptyParameterLists(StoredBytes& b, int count)
{
    for (int i = 0; i < count; i++)
        b.U32(0);
}

inline void Pass(StoredBytes& b)
{
    // The name map in ascending name order; indices in the order the write visits the names.
    b.U32(3).String("FOG_LINEAR").U32(1).String("_Color").U32(0).String("_MainTex").U32(2);
    b.U32(0); // m_Type
    RenderState(b);
    b.U32(6); // vertex and fragment
    // Vertex: blob entry 0, one channel (0 to 12), keyword index 1, tier -1, type 5, one vector.
    b.U32(1);
    b.U32(0).U32(1).Value(0, 1).Value(12, 1).Value(0, 2).U32(1);
    b.U32(1).Value(1, 2).Value(0xFF, 1).Value(5, 1);
    b.U32(1).U32(0).U32(0).U32(0).Value(0, 1).Value(4, 1).Value(0, 2);
    EmptyParameterLists(b, 6);
    // Fragment: blob entry 1, no channels or keywords, tier 3, type 5, one texture.
    b.U32(1);
    b.U32(1).U32(0).U32(0).U32(0).Value(3, 1).Value(5, 1).Value(0, 2);
    b.U32(0).U32(0);
    b.U32(1).U32(2).U32(0).U32(0).Value(2, 1).Value(0, 3);
    EmptyParameterLists(b, 4);
    EmptyParameterLists(b, 3); // geometry, hull, domain
    b.Value(0, 1).Value(0, 3); // m_HasInstancingVariant, padding
    b.String("").String("").String("").U32(0);
}

inline void ParsedForm(StoredBytes& b)
{
    b.U32(2);
    b.String("_Color").String("Tint").U32(0).U32(0).U32(0x20);
    F32(b, 1.0f);
    F32(b, 0.5f);
    F32(b, 0.25f);
    F32(b, 1.0f);
    b.String("").U32(1);
    b.String("_MainTex").String("Base").U32(1).String("NoScaleOffset").U32(4).U32(0);
    b.U32(0).U32(0).U32(0).U32(0).String("white").U32(2);
    b.U32(1);
    b.U32(1);
    Pass(b);
    b.U32(2).String("QUEUE").String("Geometry").String("RenderType").String("Opaque");
    b.U32(100);
    b.String("Custom/Tiny").String("").String("Diffuse").U32(0);
    b.Value(1, 1).Value(0, 3); // m_DisableNoSubshadersMessage, padding
}

// The whole object; the program code fields as given (empty by default).
inline Bytes ShaderBytes(bool bigEndian, uint8_t baked, const Bytes& blobFields = {})
{
    StoredBytes b(bigEndian);
    b.String("Tiny");
    ParsedForm(b);
    Bytes bytes = b.Get();
    if (blobFields.empty())
    {
        StoredBytes empty(bigEndian);
        empty.U32(0).U32(0).U32(0).U32(0).U32(0);
        bytes.insert(bytes.end(), empty.Get().begin(), empty.Get().end());
    }
    else
        bytes.insert(bytes.end(), blobFields.begin(), blobFields.end());
    StoredBytes tail(bigEndian);
    tail.U32(0).Value(baked, 1).Value(0, 3);
    bytes.insert(bytes.end(), tail.Get().begin(), tail.Get().end());
    return bytes;
}
} // namespace shaderfixture
