#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "Platform/Pravix/String.h"
#include "managed/engine/PravixBehaviour.h"

namespace Game
{
class UILabel;

// The count-up after an entry. Its comment lines: topics from the result and the stage's comment flags,
// the lines of the comment table written for those topics or for the stage, and up to four of them shown
// at random a second apart, each in its own bubble (a label's parent object). Main thread only.
class StageClearScreen : public TessalyEngine::PravixBehaviour
{
    PRAVIX_OBJECT(StageClearScreen, TessalyEngine::PravixBehaviour)
public:
    StageClearScreen();

    static constexpr int32_t kLineCount = 4;
    static constexpr int32_t kScanCount = 2000;
    static constexpr int32_t kFirstStageLine = 1801;
    static constexpr int32_t kFlagCount = 5;
    static pravix::String* CommentTable() { return pravix::Literal<"Comments">(); }
    static pravix::String* CommentKeyPrefix() { return pravix::Literal<"comment">(); }
    static pravix::String* StageKeySeparator() { return pravix::Literal<"_">(); }
    static pravix::String* TopicTag(int32_t tag);
    // F_k of the stage and entry index: raised by other game code, cleared once a line used it.
    static pravix::String* FlagKey(int32_t flag, int32_t stage, int32_t entry);
    static pravix::String* LinePrefix() { return pravix::Literal<"\u201c">(); }
    static pravix::String* StrangerPlaceholder() { return pravix::Literal<"{stranger}">(); }
    static pravix::String* LeaderPlaceholder() { return pravix::Literal<"{leader}">(); }
    static pravix::String* NameOpening() { return pravix::Literal<"[ffd040]">(); }
    static pravix::String* NameClosing() { return pravix::Literal<"[-]">(); }
    static pravix::String* NameSeparator() { return pravix::Literal<"_">(); }

    // The topics of the stored result, clearing the flags it uses.
    static pravix::List<pravix::Ref<pravix::String>>* CollectTopics();
    pravix::Routine MakeCommentRoutine();

    pravix::Ref<pravix::List<pravix::Ref<UILabel>>> commentBubbles;

private:
    // The line's text with the stranger's and the leader's names put in and the names expanded.
    static pravix::String* FillNames(pravix::String* text);
};
} // namespace Game
