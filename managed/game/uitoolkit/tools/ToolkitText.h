#pragma once

namespace Game
{
// Fixed texts the toolkit writes to the log.
struct ToolkitText
{
    // A component that could not be added: lead, the component's type, join, the object's hierarchy path.
    static constexpr const char* AddFailedLead = "Unable to add ";
    static constexpr const char* AddFailedJoin = " to ";
};
} // namespace Game
