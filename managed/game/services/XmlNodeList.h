#pragma once

#include "Platform/Pravix/Collections.h"

namespace Game
{
// The child elements of one name under an XML node, in document order.
class XmlNodeList : public pravix::ArrayList
{
    PRAVIX_OBJECT(XmlNodeList, pravix::ArrayList)
public:
    XmlNodeList() = default;
};
} // namespace Game
