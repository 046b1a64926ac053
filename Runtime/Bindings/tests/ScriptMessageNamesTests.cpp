#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Runtime/BaseClasses/MessageDef.h"
#include "Runtime/BaseClasses/MessageRegistry.h"
#include "Runtime/Scripting/PravixScriptCache.h"
#include "managed/engine/ScriptMessageNames.h"

// The managed list that checks script declarations must name every message the engine looks up in
// script classes, and nothing the engine never sends.
TEST(ScriptMessageNames, NameEveryMessageTheEngineSendsToScripts)
{
    std::set<std::string> sent;
    for (int32_t slot = 0; slot < kFixedScriptMethodSlotCount; slot++)
    {
        // The engine's own hooks, never a script's methods.
        if (slot == kInternalAwakeSlot || slot == kOnDisableInternalSlot)
            continue;
        if (const char* name = ScriptMessageSlotName(slot))
            sent.insert(name);
    }
    const MessageRegistry& registry = GetMessageRegistry();
    ASSERT_GT(registry.GetMessageCount(), 0);
    for (int32_t id = 0; id < registry.GetMessageCount(); id++)
    {
        const MessageDef message = registry.MessageRecordAt(id);
        if ((message.options & kSendToScripts) != 0)
            sent.insert(message.name);
    }
    // SendMouseEvents sends these by SendMessage.
    for (const char* name : {"OnMousePress", "OnMouseDragging", "OnMouseClick", "OnMouseRelease", "OnMouseEntered",
                             "OnMouseHover", "OnMouseLeft"})
        sent.insert(name);

    const std::set<std::string> listed(std::begin(TessalyEngine::scriptmessages::kNames),
                                       std::end(TessalyEngine::scriptmessages::kNames));
    EXPECT_EQ(listed, sent);
}
