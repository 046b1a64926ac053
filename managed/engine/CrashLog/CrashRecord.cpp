#include "managed/engine/CrashLog/CrashRecord.h"
#include "managed/engine/CrashLog/CrashLogClass.h"

#include "Platform/Pravix/Cast.h"
#include "Platform/Pravix/StringView.h"

CRASHLOG_CLASS(CrashRecord, pravix::Object) {}

namespace TessalyEngine::CrashLog
{
namespace
{
bool SameText(pravix::String* a, pravix::String* b)
{
    return a == b || (a != nullptr && b != nullptr && a->View() == b->View());
}

uint32_t TextHash(pravix::String* text)
{
    return text != nullptr ? static_cast<uint32_t>(text->GetHashCode()) : 0u;
}
} // namespace

bool CrashRecord::Equals(pravix::Object* other)
{
    auto* record = pravix::As<CrashRecord>(other);
    return record != nullptr && SameText(message, record->message) && SameText(stackTrace, record->stackTrace);
}

int32_t CrashRecord::GetHashCode()
{
    return static_cast<int32_t>((TextHash(message) * 42u + 42u) * (TextHash(stackTrace) + 1u));
}
} // namespace TessalyEngine::CrashLog
