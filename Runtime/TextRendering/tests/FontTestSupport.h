#pragma once
#include <fstream>
#include <iterator>
#include <vector>

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/TextRendering/Font.h"

// Fonts of the text rendering tests: made as scripts make them, destroyed with what they own.
namespace fonttests
{
inline std::vector<uint8_t> TestFontData()
{
    std::ifstream file(TESSALY_TEST_FONT, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct FontDeleter
{
    void operator()(TextRendering::Font* font) const { Object::DestroyAndFree(font); }
};
using OwnedFont = std::unique_ptr<TextRendering::Font, FontDeleter>;

// Dynamic from the test font's data, unless told otherwise.
inline OwnedFont NewFont(bool withData = true)
{
    auto* font = static_cast<TextRendering::Font*>(
        Object::Produce(TextRendering::Font::GetStaticTypeRecord(), 0, kMemFont, kCreateObjectDefault));
    font->ResetToDefaults();
    font->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    if (withData)
    {
        const std::vector<uint8_t> data = TestFontData();
        font->SetFontData(data.data(), data.size());
    }
    return OwnedFont(font);
}
} // namespace fonttests
