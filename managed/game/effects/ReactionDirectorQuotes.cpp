#include "Platform/Pravix/Heap.h"
#include "Platform/Pravix/StringView.h"
#include "managed/game/effects/ReactionDirector.h"
#include "managed/game/services/LanguageId.h"

namespace Game
{
namespace reactiondirectorquotesdetail
{
struct Mark
{
    const char16_t* from;
    const char16_t* to;
};
// The scene tables write quotes as << and >> and an ellipsis as three dots; each language that sets them
// otherwise gets its own marks.
constexpr Mark kPortugueseMarks[] = {{u"<<", u"\u00ab"}, {u">>", u"\u00bb"}};
constexpr Mark kSpanishMarks[] = {{u"<<", u"\u00ab"}, {u">>", u"\u00bb"}};
constexpr Mark kFrenchMarks[] = {{u"<<", u"\u00ab\u00a0"}, {u">>", u"\u00a0\u00bb"}};
constexpr Mark kGermanMarks[] = {{u"<<", u"\u201e"}, {u">>", u"\u201c"}, {u"...", u"\u2026"}};
constexpr Mark kEnglishMarks[] = {{u"<<", u"\u201c"}, {u">>", u"\u201d"}, {u"...", u"\u2026"}};

template <size_t N> pravix::String* Apply(pravix::String* text, const Mark (&marks)[N])
{
    for (const Mark& mark : marks)
        text = text->Replace(pravix::String::FromUTF16(mark.from), pravix::String::FromUTF16(mark.to));
    return text;
}
} // namespace reactiondirectorquotesdetail
using namespace reactiondirectorquotesdetail;

pravix::String* ReactionDirector::SetQuoteMarks(pravix::String* text, int32_t language)
{
    switch (static_cast<LanguageId>(language))
    {
    case LanguageId::BrazilianPortuguese:
    case LanguageId::Portuguese:
        return Apply(text, kPortugueseMarks);
    case LanguageId::German:
        return Apply(text, kGermanMarks);
    case LanguageId::English:
        return Apply(text, kEnglishMarks);
    case LanguageId::Spanish:
        return Apply(text, kSpanishMarks);
    case LanguageId::French:
        return Apply(text, kFrenchMarks);
    default:
        return text;
    }
}
} // namespace Game
