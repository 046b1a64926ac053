#pragma once
#include <cstdint>

#include "Runtime/Core/Geometry/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Keyframe.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Math/Vector4.h"

// A layer mask's bits ("LayerMask" in scripts).
struct BitField
{
    uint32_t m_Bits = 0;
};

// The four insets of a GUI rectangle.
struct RectOffset
{
    int32_t m_Left = 0;
    int32_t m_Right = 0;
    int32_t m_Top = 0;
    int32_t m_Bottom = 0;
};

// Meta flags the value types hand their members; they leave the JSON form unchanged and are inherited
// like every flag.
inline constexpr uint32_t kJsonVectorMetaFlag = 0x200000;
inline constexpr uint32_t kJsonBitFieldMetaFlags = 0x400001;

// The JSON shape of each engine value type, shared by the JSON writer and reader: the type name the
// reader makes current while it reads the members, and the members in the order they are written.
// Each JSON backend offers Transfer(member, name, flags), SetVersion and OrTopMetaFlags.
template <class T> struct JsonValueTraits;

template <> struct JsonValueTraits<Vector2f>
{
    static const char* TypeName() { return "Vector2f"; }
    template <class J> static void Transfer(Vector2f& v, J& transfer)
    {
        transfer.OrTopMetaFlags(kJsonVectorMetaFlag);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
    }
};

template <> struct JsonValueTraits<Vector3f>
{
    static const char* TypeName() { return "Vector3f"; }
    template <class J> static void Transfer(Vector3f& v, J& transfer)
    {
        transfer.OrTopMetaFlags(kJsonVectorMetaFlag);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
    }
};

template <class T> struct JsonXYZWTraits
{
    template <class J> static void Transfer(T& v, J& transfer)
    {
        transfer.OrTopMetaFlags(kJsonVectorMetaFlag);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.z, "z");
        transfer.Transfer(v.w, "w");
    }
};

template <> struct JsonValueTraits<Vector4f> : JsonXYZWTraits<Vector4f>
{
    static const char* TypeName() { return "Vector4f"; }
};

template <> struct JsonValueTraits<Quaternionf> : JsonXYZWTraits<Quaternionf>
{
    static const char* TypeName() { return "Quaternionf"; }
};

template <> struct JsonValueTraits<Rectf>
{
    static const char* TypeName() { return "Rectf"; }
    template <class J> static void Transfer(Rectf& v, J& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(v.x, "x");
        transfer.Transfer(v.y, "y");
        transfer.Transfer(v.width, "width");
        transfer.Transfer(v.height, "height");
    }
};

template <> struct JsonValueTraits<Matrix4x4f>
{
    static const char* TypeName() { return "Matrix4x4f"; }
    // Keys walk the matrix row by row; storage is column-major.
    template <class J> static void Transfer(Matrix4x4f& m, J& transfer)
    {
        static const char* const kKeys[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                              "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; row++)
            for (int column = 0; column < 4; column++)
                transfer.Transfer(m.Get(row, column), kKeys[row * 4 + column]);
    }
};

template <> struct JsonValueTraits<AABB>
{
    static const char* TypeName() { return "AABB"; }
    template <class J> static void Transfer(AABB& v, J& transfer)
    {
        transfer.Transfer(v.m_Center, "m_Center");
        transfer.Transfer(v.m_Extent, "m_Extent");
    }
};

template <> struct JsonValueTraits<ColorRGBAf>
{
    static const char* TypeName() { return "ColorRGBA"; }
    template <class J> static void Transfer(ColorRGBAf& c, J& transfer)
    {
        transfer.OrTopMetaFlags(kJsonVectorMetaFlag);
        transfer.Transfer(c.r, "r", 1);
        transfer.Transfer(c.g, "g", 1);
        transfer.Transfer(c.b, "b", 1);
        transfer.Transfer(c.a, "a", 1);
    }
};

template <> struct JsonValueTraits<ColorRGBA32>
{
    static const char* TypeName() { return "ColorRGBA"; }
    template <class J> static void Transfer(ColorRGBA32& c, J& transfer)
    {
        transfer.Transfer(c.r, "r");
        transfer.Transfer(c.g, "g");
        transfer.Transfer(c.b, "b");
        transfer.Transfer(c.a, "a");
    }
};

template <> struct JsonValueTraits<BitField>
{
    static const char* TypeName() { return "BitField"; }
    template <class J> static void Transfer(BitField& v, J& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(v.m_Bits, "m_Bits", kJsonBitFieldMetaFlags);
        // Masks stored before version 2 kept only 16 bits; a set bit 5 meant "everything above too".
        if constexpr (requires { transfer.GetDataVersion(); })
        {
            if (transfer.GetDataVersion() == 1 && (v.m_Bits & 0x20) != 0)
                v.m_Bits |= 0xFFFF0000u;
        }
    }
};

template <> struct JsonValueTraits<Keyframe>
{
    static const char* TypeName() { return "Keyframe"; }
    template <class J> static void Transfer(Keyframe& k, J& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(k.time, "time");
        transfer.Transfer(k.value, "value");
        transfer.Transfer(k.inSlope, "inSlope");
        transfer.Transfer(k.outSlope, "outSlope");
    }
};

template <> struct JsonValueTraits<RectOffset>
{
    static const char* TypeName() { return "RectOffset"; }
    template <class J> static void Transfer(RectOffset& v, J& transfer)
    {
        transfer.Transfer(v.m_Left, "m_Left");
        transfer.Transfer(v.m_Right, "m_Right");
        transfer.Transfer(v.m_Top, "m_Top");
        transfer.Transfer(v.m_Bottom, "m_Bottom");
    }
};

template <> struct JsonValueTraits<Gradient>
{
    static const char* TypeName() { return "Gradient"; }
    template <class J> static void Transfer(Gradient& g, J& transfer)
    {
        static const char* const kNames[24] = {"key0",   "key1",   "key2",   "key3",   "key4",   "key5",
                                               "key6",   "key7",   "ctime0", "ctime1", "ctime2", "ctime3",
                                               "ctime4", "ctime5", "ctime6", "ctime7", "atime0", "atime1",
                                               "atime2", "atime3", "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < Gradient::kMaxKeys; i++)
            transfer.Transfer(g.m_Keys[i], kNames[i], 1);
        for (int i = 0; i < Gradient::kMaxKeys; i++)
            transfer.Transfer(g.m_ColorTimes[i], kNames[8 + i], 1);
        for (int i = 0; i < Gradient::kMaxKeys; i++)
            transfer.Transfer(g.m_AlphaTimes[i], kNames[16 + i], 1);
        transfer.Transfer(g.m_Mode, "m_Mode", 1);
        transfer.Transfer(g.m_NumColorKeys, "m_NumColorKeys", 1);
        transfer.Transfer(g.m_NumAlphaKeys, "m_NumAlphaKeys", 1);
        if constexpr (requires { transfer.GetDataVersion(); })
        {
            g.EnsureTwoColorKeys();
            g.EnsureTwoAlphaKeys();
        }
    }
};

template <class T>
concept JsonValueType = requires
{
    JsonValueTraits<T>::TypeName();
};
