#pragma once

namespace Game
{
// Fixed texts the toolkit writes to the log.
struct ToolkitText
{
    // A component that could not be added: lead, the component's type, join, the object's hierarchy path.
    static constexpr const char* AddFailedLead = "Unable to add ";
    static constexpr const char* AddFailedJoin = " to ";
    // The name of the object that holds the immediate widgets' panel.
    static constexpr const char* ImmediateRootName = "Immediate Widgets";
};
} // namespace Game
