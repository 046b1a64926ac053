#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Runtime/Core/Containers/EngineString.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Transfer/AnimationCurveTransfer.h"
#include "Runtime/Transfer/GradientTransfer.h"
#include "Runtime/Transfer/PPtrTransfer.h"
#include "Runtime/Transfer/TypeTreeTransfer.h"

// The stored forms of the engine values that script fields hold. The structs have the managed
// structs' layout, so arrays of them are views of the managed elements; the wrapped native values
// (curves, gradients, offsets, styles) are copied in and out of the native object a managed wrapper
// points to. Every backend runs the same member routine, so the schema is written once.
namespace scriptfieldvalues
{
// Vectors and quaternions mark their node, and through it their components.
inline constexpr uint32_t kVectorMetaFlag = 0x200000;

template <class TransferFunction> void MarkVectorNode(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.GetCursor().Node().m_MetaFlag |= kVectorMetaFlag;
}

struct Vector2
{
    static constexpr size_t kMinimumStoredSize = 8;
    float x, y;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct Vector3
{
    static constexpr size_t kMinimumStoredSize = 12;
    float x, y, z;
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
    }
};

template <const char* kTypeName> struct FourFloats
{
    static constexpr size_t kMinimumStoredSize = 16;
    float x, y, z, w;
    static const char* GetTypeString() { return kTypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        MarkVectorNode(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};
inline constexpr char kVector4TypeName[] = "Vector4f";
inline constexpr char kQuaternionTypeName[] = "Quaternionf";
using Vector4 = FourFloats<kVector4TypeName>;
using Quaternion = FourFloats<kQuaternionTypeName>;

struct Rect
{
    static constexpr size_t kMinimumStoredSize = 16;
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct Color
{
    static constexpr size_t kMinimumStoredSize = 16;
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

// Element (row r, column c) lives at index r + 4c; the stored order is row by row.
struct Matrix4x4
{
    static constexpr size_t kMinimumStoredSize = 64;
    float m[16];
    static const char* GetTypeString() { return "Matrix4x4f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        for (int row = 0; row < 4; row++)
            for (int column = 0; column < 4; column++)
                transfer.Transfer(m[row + 4 * column], kNames[row * 4 + column]);
    }
};

struct Bounds
{
    static constexpr size_t kMinimumStoredSize = 24;
    Vector3 center, extent;
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extent, "m_Extent");
    }
};

// The four bytes keep their memory order in every backend.
struct Color32
{
    static constexpr size_t kMinimumStoredSize = 4;
    ColorRGBA32 value;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.TransferColorRGBA32(value);
    }
};

struct LayerMask
{
    static constexpr size_t kMinimumStoredSize = 4;
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetFieldVersion(2);
        transfer.Transfer(bits, "m_Bits", 0x400001);
    }
};

// A script's curve field holds the engine's curve in its one stored form.
struct AnimationCurveValue
{
    static constexpr size_t kMinimumStoredSize = 16;
    ::AnimationCurve value;
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        SerializeTraits<::AnimationCurve>::Transfer(value, transfer);
    }
};

struct GradientValue
{
    static constexpr size_t kMinimumStoredSize = 84;
    ::Gradient value;
    static const char* GetTypeString() { return "Gradient"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        SerializeTraits<::Gradient>::Transfer(value, transfer);
    }
};

struct RectOffsetValue
{
    static constexpr size_t kMinimumStoredSize = 16;
    ::RectOffset value;
    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value.m_Left, "m_Left");
        transfer.Transfer(value.m_Right, "m_Right");
        transfer.Transfer(value.m_Top, "m_Top");
        transfer.Transfer(value.m_Bottom, "m_Bottom");
    }
};

// A texture or font held by instance ID, stored as a reference of that class.
template <const char* kTypeName> struct StyleReference
{
    int32_t& instanceID;
    static const char* GetTypeString() { return kTypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferPPtrFields(transfer, instanceID);
    }
};
inline constexpr char kTextureReferenceTypeName[] = "PPtr<Texture2D>";
inline constexpr char kFontReferenceTypeName[] = "PPtr<Font>";

struct StyleState
{
    GUIStyleState& state;
    static const char* GetTypeString() { return "GUIStyleState"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        StyleReference<kTextureReferenceTypeName> background{state.m_Background};
        transfer.Transfer(background, "m_Background");
        const ColorRGBAf& c = state.m_TextColor;
        Color color{c.r, c.g, c.b, c.a};
        transfer.Transfer(color, "m_TextColor");
        state.m_TextColor = ColorRGBAf(color.r, color.g, color.b, color.a);
    }
};

struct StyleOffset
{
    ::RectOffset& offset;
    static const char* GetTypeString() { return "RectOffset"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        RectOffsetValue stored{offset};
        stored.Transfer(transfer);
        offset = stored.value;
    }
};

struct GUIStyleValue
{
    static constexpr size_t kMinimumStoredSize = 4;
    ::GUIStyle value;
    static const char* GetTypeString() { return "GUIStyle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value.m_Name, "m_Name");
        transfer.Align();
        GUIStyleState* states[8] = {&value.m_Normal,   &value.m_Hover,   &value.m_Active,   &value.m_Focused,
                                    &value.m_OnNormal, &value.m_OnHover, &value.m_OnActive, &value.m_OnFocused};
        static const char* const kStateNames[8] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                                   "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
        for (int i = 0; i < 8; i++)
        {
            StyleState state{*states[i]};
            transfer.Transfer(state, kStateNames[i]);
        }
        ::RectOffset* offsets[4] = {&value.m_Border, &value.m_Margin, &value.m_Padding, &value.m_Overflow};
        static const char* const kOffsetNames[4] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
        for (int i = 0; i < 4; i++)
        {
            StyleOffset offset{*offsets[i]};
            transfer.Transfer(offset, kOffsetNames[i]);
        }
        StyleReference<kFontReferenceTypeName> font{value.m_Font};
        transfer.Transfer(font, "m_Font");
        transfer.Transfer(value.m_FontSize, "m_FontSize");
        transfer.Transfer(value.m_FontStyle, "m_FontStyle");
        transfer.Transfer(value.m_Alignment, "m_Alignment");
        TransferFlag(transfer, value.m_WordWrap, "m_WordWrap");
        TransferFlag(transfer, value.m_RichText, "m_RichText");
        transfer.Align();
        transfer.Transfer(value.m_TextClipping, "m_TextClipping");
        transfer.Transfer(value.m_ImagePosition, "m_ImagePosition");
        Vector2 contentOffset{value.m_ContentOffset.x, value.m_ContentOffset.y};
        transfer.Transfer(contentOffset, "m_ContentOffset");
        value.m_ContentOffset = Vector2f(contentOffset.x, contentOffset.y);
        transfer.Transfer(value.m_FixedWidth, "m_FixedWidth");
        transfer.Transfer(value.m_FixedHeight, "m_FixedHeight");
        TransferFlag(transfer, value.m_StretchWidth, "m_StretchWidth");
        TransferFlag(transfer, value.m_StretchHeight, "m_StretchHeight");
        transfer.Align();
    }

private:
    // The style's flags are stored as "bool" bytes.
    template <class TransferFunction>
    static void TransferFlag(TransferFunction& transfer, uint8_t& flag, const char* name)
    {
        bool value = flag != 0;
        transfer.Transfer(value, name);
        flag = value ? 1 : 0;
    }
};

static_assert(sizeof(Vector3) == 12 && sizeof(Vector4) == 16 && sizeof(Matrix4x4) == 64 && sizeof(Bounds) == 24);
static_assert(sizeof(Color32) == 4 && sizeof(LayerMask) == 4 && sizeof(Color) == sizeof(ColorRGBAf));
static_assert(sizeof(Vector2) == sizeof(Vector2f));
} // namespace scriptfieldvalues
