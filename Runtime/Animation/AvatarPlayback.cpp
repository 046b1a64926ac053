#include "Runtime/Animation/AvatarPlayback.h"

AvatarPlayback::~AvatarPlayback()
{
    for (const Frame& frame : m_Frames)
    {
        m_Allocator.Deallocate(frame.m_AvatarState);
        m_Allocator.Deallocate(frame.m_ControllerState);
    }
}
