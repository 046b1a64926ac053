#pragma once
#include "Platform/Pravix/String.h"

namespace Game
{
// The fixed texts the content tables are written with: how entry scripts are keyed, the words their cells
// use and the names of the line kinds. The content in the text tables has to use the same texts.
class ContentTexts
{
public:
    ContentTexts() = delete;

    // Entries loaded by name are prefabs under this resources folder.
    static pravix::String* EntryPathPrefix() { return pravix::Literal<"Entries/">(); }
    // The text table that holds the scripts of entries loaded by name.
    static pravix::String* ScriptTable() { return pravix::Literal<"Scripts">(); }
    // Keys: <prefix>_next, <prefix>_head, <prefix>.<s> and <prefix>.<s>-<d>.
    static pravix::String* NextSuffix() { return pravix::Literal<"_next">(); }
    static pravix::String* HeadSuffix() { return pravix::Literal<"_head">(); }
    static pravix::String* SubEntrySeparator() { return pravix::Literal<".">(); }
    static pravix::String* LineSeparator() { return pravix::Literal<"-">(); }
    // A line's text cell holding exactly this is a line without words.
    static pravix::String* BlankLine() { return pravix::Literal<"#blank#">(); }
    static pravix::String* TrueWord() { return pravix::Literal<"true">(); }
    // A spec's tag given as this is no tag; a single spec's tag.
    static pravix::String* NoneWord() { return pravix::Literal<"none">(); }
    static pravix::String* DefaultTag() { return pravix::Literal<"default">(); }
    static pravix::String* UnknownKindPrefix()
    {
        return pravix::Literal<"ContentDatabase: no sub-entry kind is named \"">();
    }
    static pravix::String* UnknownKindSuffix() { return pravix::Literal<"\"; kind 0 is used">(); }
    static pravix::String* RawPresetLogPrefix() { return pravix::Literal<"ContentDatabase: raw placements of ">(); }
    // The popup line's table (named as its kind) and the key prefixes of its texts, each followed by the
    // popup's number.
    static pravix::String* PopupTitlePrefix() { return pravix::Literal<"title">(); }
    static pravix::String* PopupTextPrefix() { return pravix::Literal<"text">(); }
    static pravix::String* PopupFirstOptionPrefix() { return pravix::Literal<"optionA">(); }
    static pravix::String* PopupSecondOptionPrefix() { return pravix::Literal<"optionB">(); }
};
} // namespace Game
