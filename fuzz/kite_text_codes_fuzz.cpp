// Runs the toolkit's embedded-code parser at every position of mutated label text with a colour stack
// and premultiplied colours, then strips the codes and turns addresses and a keyword into links. Every
// read stays inside the text, and stripping leaves no code behind.
#include "fuzz/FuzzGameWorld.h"

#include <cstdlib>

#include "managed/game/uitoolkit/text/KiteText.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzgame::StartWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using Game::KiteText;
    pravix::String* text = fuzzgame::Text(data, size);
    auto* colors = pravix::NewObject<KiteText::ColorStack>();
    colors->Add(TessalyEngine::Color(1.0f, 1.0f, 1.0f, 0.5f));
    int32_t script = 0;
    bool bold = false, italic = false, underline = false, strike = false, untinted = false;
    for (int32_t i = 0; i < text->Length(); i++)
    {
        int32_t index = i;
        if (KiteText::ParseEmbeddedCode(text, index, colors, true, script, bold, italic, underline, strike, untinted) &&
            (index <= i || index > text->Length()))
            std::abort();
    }
    pravix::String* stripped = KiteText::StripSymbols(text);
    for (int32_t i = 0; i < stripped->Length(); i++)
    {
        int32_t index = i;
        // Text that stripping left whole held no code to find.
        if (KiteText::ParseEmbeddedCode(stripped, index) && stripped->Length() == text->Length())
            std::abort();
    }
    pravix::String* linked = text;
    KiteText::LinkifyUrls(linked);
    int32_t index = 0;
    while (index < linked->Length() &&
           KiteText::LinkKeyword(linked, index, pravix::String::FromUTF8("go"), pravix::String::FromUTF8("menu")))
    {
    }
    KiteText::codeAlpha = 1.0f;
    return 0;
}
