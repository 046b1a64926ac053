#include "Runtime/Physics2D/Components/IgnoredColliderPairSet.h"

IgnoredColliderPairSet::IgnoredColliderPairSet()
{
    SetColliderPairMapKeys(m_Pairs);
}

void IgnoredColliderPairSet::Ignore(const Collider2D* a, const Collider2D* b)
{
    if (a != b && a != nullptr && b != nullptr)
        m_Pairs[MakeColliderPairKey(a, b)] = 1;
}

bool IgnoredColliderPairSet::IsIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (a == b || a == nullptr || b == nullptr)
        return false;
    return m_Pairs.find(MakeColliderPairKey(a, b)) != m_Pairs.end();
}

void IgnoredColliderPairSet::Forget(const Collider2D* collider)
{
    for (auto it = m_Pairs.begin(); it != m_Pairs.end(); ++it)
    {
        if (it->first.first == collider || it->first.second == collider)
            m_Pairs.erase(it);
    }
}
