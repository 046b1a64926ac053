#include "Runtime/Animation/Director/PlayablePorts.h"

PlayablePorts::PlayablePorts(uint32_t sizeClass) : m_SizeClass(sizeClass)
{
    link = nullptr;
    m_Inputs.reserve(CapacityOf(sizeClass));
    m_Outputs.reserve(CapacityOf(sizeClass));
}
