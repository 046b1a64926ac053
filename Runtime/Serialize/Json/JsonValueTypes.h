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
#include "Runtime/Core/Utilities/BitField.h"
#include "Runtime/IMGUI/GUIStyle.h"

// Meta flags the value types hand their members; they leave the JSON form unchanged and are inherited
// like every flag.
inline constexpr uint32_t kJsonVectorMetaFlag = 0x200000;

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
        transfer.Transfer(v.m_Bits, "m_Bits", BitField::kBitsMetaFlags);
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
            g.FixUpLoadedKeyCounts();
    }
};

// A reference held as a bare instance id (a GUI style's font and backgrounds): the object
// {"instanceID": id} whatever the options. The tag names the referenced class.
template <class Tag> struct JsonInstanceIDReference
{
    int32_t& instanceID;
};

struct JsonFontReference
{
    static constexpr const char* kClassName = "Font";
    static constexpr const char* kTypeName = "PPtr<Font>";
};

struct JsonTextureReference
{
    static constexpr const char* kClassName = "Texture2D";
    static constexpr const char* kTypeName = "PPtr<Texture2D>";
};

template <class Tag> struct JsonValueTraits<JsonInstanceIDReference<Tag>>
{
    static const char* TypeName() { return Tag::kTypeName; }
    template <class J> static void Transfer(JsonInstanceIDReference<Tag>& reference, J& transfer)
    {
        if constexpr (requires { transfer.GetDataVersion(); })
        {
            // Only reached when the key was found: without "instanceID" it names no object.
            int32_t instanceID = 0;
            transfer.Transfer(instanceID, "instanceID");
            reference.instanceID = transfer.CheckReferencedClassName(instanceID, Tag::kClassName);
        }
        else
        {
            transfer.Transfer(reference.instanceID, "instanceID");
        }
    }
};

// A byte flag in the bool form; the reader stores only what it found.
template <class J> void TransferByteAsBool(uint8_t& byte, const char* name, J& transfer)
{
    bool value = byte != 0;
    transfer.Transfer(value, name);
    if constexpr (requires { transfer.GetDataVersion(); })
    {
        if (transfer.DidReadLastProperty())
            byte = value ? 1 : 0;
    }
}

template <> struct JsonValueTraits<GUIStyleState>
{
    static const char* TypeName() { return "GUIStyleState"; }
    template <class J> static void Transfer(GUIStyleState& state, J& transfer)
    {
        JsonInstanceIDReference<JsonTextureReference> background{state.m_Background};
        transfer.Transfer(background, "m_Background");
        transfer.Transfer(state.m_TextColor, "m_TextColor");
    }
};

template <> struct JsonValueTraits<GUIStyle>
{
    static const char* TypeName() { return "GUIStyle"; }
    template <class J> static void Transfer(GUIStyle& style, J& transfer)
    {
        transfer.Transfer(style.m_Name, "m_Name");
        transfer.Transfer(style.m_Normal, "m_Normal");
        transfer.Transfer(style.m_Hover, "m_Hover");
        transfer.Transfer(style.m_Active, "m_Active");
        transfer.Transfer(style.m_Focused, "m_Focused");
        transfer.Transfer(style.m_OnNormal, "m_OnNormal");
        transfer.Transfer(style.m_OnHover, "m_OnHover");
        transfer.Transfer(style.m_OnActive, "m_OnActive");
        transfer.Transfer(style.m_OnFocused, "m_OnFocused");
        transfer.Transfer(style.m_Border, "m_Border");
        transfer.Transfer(style.m_Margin, "m_Margin");
        transfer.Transfer(style.m_Padding, "m_Padding");
        transfer.Transfer(style.m_Overflow, "m_Overflow");
        JsonInstanceIDReference<JsonFontReference> font{style.m_Font};
        transfer.Transfer(font, "m_Font");
        transfer.Transfer(style.m_FontSize, "m_FontSize");
        transfer.Transfer(style.m_FontStyle, "m_FontStyle");
        transfer.Transfer(style.m_Alignment, "m_Alignment");
        TransferByteAsBool(style.m_WordWrap, "m_WordWrap", transfer);
        TransferByteAsBool(style.m_RichText, "m_RichText", transfer);
        transfer.Transfer(style.m_TextClipping, "m_TextClipping");
        transfer.Transfer(style.m_ImagePosition, "m_ImagePosition");
        transfer.Transfer(style.m_ContentOffset, "m_ContentOffset");
        transfer.Transfer(style.m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(style.m_FixedHeight, "m_FixedHeight");
        TransferByteAsBool(style.m_StretchWidth, "m_StretchWidth", transfer);
        TransferByteAsBool(style.m_StretchHeight, "m_StretchHeight", transfer);
    }
};

template <class T>
concept JsonValueType = requires
{
    JsonValueTraits<T>::TypeName();
};
