#include "managed/game/uitoolkit/text/KiteText.h"

#include <algorithm>
#include <string_view>

#include "Platform/Pravix/StringBuilder.h"
#include "Platform/Pravix/StringView.h"
#include "managed/engine/Mathf.h"
#include "managed/game/uitoolkit/math/KiteMath.h"

namespace Game
{
using TessalyEngine::Color;
using TessalyEngine::Mathf;

namespace
{
constexpr float kInverse255 = 0.003921569f;

// The five style switches in parameter order: bold, italic, underline, strike, untinted.
constexpr std::u16string_view kStyleOn[] = {u"[b]", u"[i]", u"[u]", u"[s]", u"[c]"};
constexpr std::u16string_view kStyleOff[] = {u"[/b]", u"[/i]", u"[/u]", u"[/s]", u"[/c]"};
constexpr std::u16string_view kSubscriptOn = u"[sub]";
constexpr std::u16string_view kSuperscriptOn = u"[sup]";
constexpr std::u16string_view kSubscriptOff = u"[/sub]";
constexpr std::u16string_view kSuperscriptOff = u"[/sup]";

std::u16string_view Code(pravix::String* text, int32_t index, int32_t length)
{
    return text->View().substr(static_cast<size_t>(index), static_cast<size_t>(length));
}

int32_t HexByte(pravix::String* text, int32_t index)
{
    return (KiteMath::HexDigitValue((*text)[index]) << 4) | KiteMath::HexDigitValue((*text)[index + 1]);
}

char16_t AsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// HexDigitValue reads any character, so a colour is trusted only when re-encoding it gives its digits back.
bool EncodesAs(pravix::String* encoded, pravix::String* text, int32_t offset)
{
    for (int32_t k = 0; k < encoded->Length(); k++)
        if ((*encoded)[k] != AsciiUpper((*text)[offset + k]))
            return false;
    return true;
}

Color Premultiplied(Color color, float alpha)
{
    return Color::Interpolate(KiteText::transparentBlack, color, alpha);
}

// A colour code of six digits, which takes the alpha of the colour below it, or of eight; a stack takes
// the colour, premultiplied when asked.
bool ParseColorCode(pravix::String* text, int32_t& index, KiteText::ColorStack* colors, bool premultiply)
{
    const int32_t n = text->Length();
    const int32_t i = index;
    if ((*text)[i + 7] == u']')
    {
        Color color = KiteText::ParseHexColor24(text, i + 1);
        if (!EncodesAs(KiteText::EncodeColor24(color), text, i + 1))
            return false;
        if (colors != nullptr)
        {
            const float below = colors->count > 0 ? colors->GetAt(colors->count - 1).a : 1.0f;
            color.a = below;
            if (premultiply && below != 1.0f)
                color = Premultiplied(color, below);
            colors->Add(color);
        }
        index += 8;
        return true;
    }
    if (n >= i + 10 && (*text)[i + 9] == u']')
    {
        Color color = KiteText::ParseHexColor32(text, i + 1);
        if (!EncodesAs(KiteText::EncodeColor32(color), text, i + 1))
            return false;
        if (colors != nullptr)
        {
            if (premultiply && color.a != 1.0f)
                color = Premultiplied(color, color.a);
            colors->Add(color);
        }
        index += 10;
        return true;
    }
    return false;
}

} // namespace

pravix::String* KiteText::CodeText(const char16_t* code)
{
    return pravix::String::FromUTF16(std::u16string_view(code));
}

bool KiteText::IsHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

float KiteText::ParseHexAlpha(pravix::String* text, int32_t index)
{
    return Mathf::ClampRange(static_cast<float>(HexByte(text, index + 1)) / 255.0f, 0.0f, 1.0f);
}

Color KiteText::ParseHexColor24(pravix::String* text, int32_t offset)
{
    return Color(static_cast<float>(HexByte(text, offset)) * kInverse255,
                 static_cast<float>(HexByte(text, offset + 2)) * kInverse255,
                 static_cast<float>(HexByte(text, offset + 4)) * kInverse255, 1.0f);
}

Color KiteText::ParseHexColor32(pravix::String* text, int32_t offset)
{
    return Color(static_cast<float>(HexByte(text, offset)) * kInverse255,
                 static_cast<float>(HexByte(text, offset + 2)) * kInverse255,
                 static_cast<float>(HexByte(text, offset + 4)) * kInverse255,
                 static_cast<float>(HexByte(text, offset + 6)) * kInverse255);
}

pravix::String* KiteText::EncodeColor24(Color color)
{
    return KiteMath::ToHex24(static_cast<int32_t>(static_cast<uint32_t>(KiteMath::ColorToInt(color)) >> 8));
}

pravix::String* KiteText::EncodeColor32(Color color)
{
    return KiteMath::ToHex32(KiteMath::ColorToInt(color));
}

pravix::String* KiteText::EncodeAlpha(float alpha)
{
    return KiteMath::ToHex8(std::clamp(Mathf::RoundToInteger(alpha * 255.0f), 0, 255));
}

pravix::String* KiteText::WrapInColorCode(pravix::String* text, Color color)
{
    auto* builder = pravix::NewObject<pravix::StringBuilder>();
    builder->Append(CodeText(kColorOpen))->Append(EncodeColor(color))->Append(CodeText(kColorClose));
    builder->Append(text)->Append(CodeText(kColorPop));
    return builder->ToString();
}

bool KiteText::ParseEmbeddedCode(pravix::String* text, int32_t& index, ColorStack* colors, bool premultiply,
                                 int32_t& script, bool& bold, bool& italic, bool& underline, bool& strike,
                                 bool& untinted)
{
    const int32_t n = text->Length();
    const int32_t i = index;
    if (n < i + 3 || (*text)[i] != u'[')
        return false;
    bool* switches[] = {&bold, &italic, &underline, &strike, &untinted};

    if ((*text)[i + 2] == u']')
    {
        if ((*text)[i + 1] == u'-')
        {
            if (colors != nullptr && colors->count > 1)
                colors->RemoveAt(colors->count - 1);
            index += 3;
            return true;
        }
        for (int32_t s = 0; s < 5; s++)
            if (Code(text, i, 3) == kStyleOn[s])
            {
                *switches[s] = true;
                index += 3;
                return true;
            }
    }

    if (n < i + 4)
        return false;
    if ((*text)[i + 3] == u']')
    {
        for (int32_t s = 0; s < 5; s++)
            if (Code(text, i, 4) == kStyleOff[s])
            {
                *switches[s] = false;
                index += 4;
                return true;
            }
        if (IsHexDigit((*text)[i + 1]) && IsHexDigit((*text)[i + 2]))
        {
            codeAlpha = static_cast<float>(HexByte(text, i + 1)) / 255.0f;
            index += 4;
            return true;
        }
    }

    if (n < i + 5)
        return false;
    if ((*text)[i + 4] == u']')
    {
        const std::u16string_view code = Code(text, i, 5);
        if (code == kSubscriptOn || code == kSuperscriptOn)
        {
            script = code == kSubscriptOn ? kScriptSubscript : kScriptSuperscript;
            index += 5;
            return true;
        }
    }

    if (n < i + 6)
        return false;
    if ((*text)[i + 5] == u']')
    {
        const std::u16string_view code = Code(text, i, 6);
        if (code == kSubscriptOff || code == kSuperscriptOff)
        {
            script = kScriptNormal;
            index += 6;
            return true;
        }
        if (code == kLinkClose)
        {
            index += 6;
            return true;
        }
    }

    if (Code(text, i, 5) == std::u16string_view(kLinkOpen))
    {
        const int32_t close = text->IndexOf(u']', i + 4);
        index = close >= 0 ? close + 1 : n;
        return true;
    }

    if (n < i + 8)
        return false;
    return ParseColorCode(text, index, colors, premultiply);
}

bool KiteText::ParseEmbeddedCode(pravix::String* text, int32_t& index)
{
    int32_t script = kScriptNormal;
    bool bold = false, italic = false, underline = false, strike = false, untinted = false;
    return ParseEmbeddedCode(text, index, nullptr, false, script, bold, italic, underline, strike, untinted);
}

pravix::String* KiteText::StripSymbols(pravix::String* text)
{
    if (text == nullptr)
        return nullptr;
    auto* builder = pravix::NewObject<pravix::StringBuilder>();
    int32_t i = 0;
    while (i < text->Length())
    {
        if ((*text)[i] == u'[' && ParseEmbeddedCode(text, i))
            continue;
        builder->Append((*text)[i]);
        i++;
    }
    return builder->ToString();
}

bool KiteText::LinkifyNextUrl(pravix::String*& text, int32_t& index, pravix::String* scheme)
{
    if (index == -1)
        return false;
    index = text->IndexOf(scheme, index);
    if (index == -1)
        return false;
    const int32_t hostStart = index + scheme->Length();
    int32_t end = text->IndexOf(u' ', hostStart);
    if (end < 0)
        end = text->Length();
    int32_t hostEnd = -1;
    for (int32_t k = hostStart; k < text->Length(); k++)
        if ((*text)[k] == u'/' || (*text)[k] == u' ')
        {
            hostEnd = k;
            break;
        }
    if (hostEnd == -1 || hostEnd == hostStart)
    {
        index += 7;
        return true;
    }
    auto* builder = pravix::NewObject<pravix::StringBuilder>();
    builder->Append(text->Substring(0, index))->Append(CodeText(kLinkOpen));
    builder->Append(text->Substring(index, end - index))->Append(CodeText(kLinkMiddle));
    builder->Append(text->Substring(hostStart, hostEnd - hostStart))->Append(CodeText(kLinkClose));
    index = builder->Length();
    builder->Append(text->Substring(end, text->Length() - end));
    text = builder->ToString();
    return true;
}

void KiteText::LinkifyUrls(pravix::String*& text)
{
    for (const char16_t* scheme : {kPlainScheme, kSecureScheme})
    {
        pravix::String* schemeText = CodeText(scheme);
        int32_t index = 0;
        while (index < text->Length() && LinkifyNextUrl(text, index, schemeText))
        {
        }
    }
}

bool KiteText::LinkKeyword(pravix::String*& text, int32_t& index, pravix::String* keyword, pravix::String* target)
{
    pravix::String* lowered = text->ToLower();
    const int32_t pos = lowered->IndexOf(keyword->ToLower(), index);
    if (pos == -1)
        return false;
    auto* builder = pravix::NewObject<pravix::StringBuilder>();
    builder->Append(text->Substring(0, pos))->Append(CodeText(kLinkOpen))->Append(target);
    builder->Append(CodeText(kLinkMiddle))->Append(text->Substring(pos, keyword->Length()));
    builder->Append(CodeText(kLinkClose));
    index = builder->Length();
    const int32_t after = pos + keyword->Length();
    builder->Append(text->Substring(after, text->Length() - after));
    text = builder->ToString();
    return true;
}
} // namespace Game
