#pragma once
#include <cstdint>

#include "Platform/Pravix/Coroutine.h"
#include "Platform/Pravix/List.h"
#include "managed/engine/Coroutine.h"
#include "managed/engine/Transform.h"
#include "managed/game/services/ScriptLine.h"

namespace Game
{
// The speech director as the folders below it reach it: the scene scripts it plays and their queue, the
// reaction lines it shows, and whether a script plays now. The reaction director fills it and names how it
// is found.
class ScriptDirector
{
public:
    using Script = pravix::List<pravix::Ref<ScriptLine>>;
    using Finder = ScriptDirector* (*)();

    // The director, made when the scene has none.
    static ScriptDirector* Instance();
    static void SetFinder(Finder finder);
    // The scene scripts waiting to run, filled by the content loader.
    static pravix::List<pravix::Ref<Script>>* ScriptQueue();
    // The value when it is a speaker kind, else 0.
    static int32_t CheckSpeakerKind(int32_t value);

    // Plays the queued scripts on the director; the caller waits on what it returns.
    virtual TessalyEngine::Coroutine* StartQueue() = 0;
    // A reaction line at the speaker, shown on the director.
    virtual void StartLine(ScriptLine* line, TessalyEngine::Transform* speaker) = 0;
    virtual bool IsScriptRunning() = 0;
    // The events that fired with no line in the reaction table while this director ran.
    virtual pravix::List<int32_t>* SilentEvents() = 0;

protected:
    ~ScriptDirector() = default;

private:
    static inline Finder s_Finder = nullptr;
    static inline pravix::Ref<pravix::List<pravix::Ref<Script>>> s_ScriptQueue;
};
} // namespace Game
