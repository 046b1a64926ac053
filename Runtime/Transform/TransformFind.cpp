#include <cstring>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Transform/Transform.h"

namespace transformfinddetail
{
// Nested lookups share one depth counter: a path may climb with ".." and descend again, so its
// length alone does not bound the recursion.
constexpr int kMaxNestedFinds = 2000;
int s_FindDepth = 0;

class FindDepthScope
{
public:
    FindDepthScope() { s_FindDepth++; }
    ~FindDepthScope() { s_FindDepth--; }
    FindDepthScope(const FindDepthScope&) = delete;
    FindDepthScope& operator=(const FindDepthScope&) = delete;
    bool TooDeep() const { return s_FindDepth > kMaxNestedFinds; }
};

Transform* FindFromCandidates(GameObject::ActiveListNode* head, const char* path, bool mustBeRoot)
{
    if (head == nullptr)
        return nullptr;
    for (GameObject::ActiveListNode* node = head->next; node != head && node != nullptr; node = node->next)
    {
        GameObject* candidate = node->owner;
        const char* name = candidate->GetName();
        const size_t length = std::strlen(name);
        // Whole segments only, as below the roots.
        if (std::strncmp(path, name, length) != 0 || (path[length] != '/' && path[length] != '\0'))
            continue;
        Transform* transform = static_cast<Transform*>(candidate->FindTransform());
        if (transform == nullptr || (mustBeRoot && transform->GetParent() != nullptr))
            continue;
        const char* rest = path + length;
        if (*rest == '/')
            rest++;
        if (*rest == '\0')
            return transform;
        if (Transform* found = transform->Find(rest, true))
            return found;
    }
    return nullptr;
}
} // namespace transformfinddetail

Transform* Transform::Find(const char* path, bool activeOnly)
{
    using namespace transformfinddetail;
    const FindDepthScope scope;
    if (scope.TooDeep() || path == nullptr)
        return nullptr;
    if (*path == '\0')
        return this;
    const char* separator = std::strchr(path, '/');
    const size_t segmentLength = separator != nullptr ? static_cast<size_t>(separator - path) : std::strlen(path);
    if (segmentLength == 2 && path[0] == '.' && path[1] == '.')
    {
        if (separator != nullptr && m_Father != nullptr)
            return m_Father->Find(separator + 1, false);
        return m_Father;
    }
    if (*path == '/')
        return FindActiveTransformByPath(path);
    for (size_t i = 0; i < m_Children.size(); i++)
    {
        Transform* child = m_Children[i];
        GameObject* gameObject = child->GetGameObjectPtr();
        if (activeOnly && (gameObject == nullptr || !gameObject->IsActiveInHierarchy()))
            continue;
        const char* name = child->GetName();
        // Whole segments only: "Player" must not find "Player2".
        if (std::strlen(name) != segmentLength || std::strncmp(name, path, segmentLength) != 0)
            continue;
        if (separator == nullptr)
            return child;
        if (Transform* found = child->Find(separator + 1, false))
            return found;
    }
    return nullptr;
}

Transform* FindActiveTransformByPath(const char* path)
{
    using namespace transformfinddetail;
    if (path == nullptr)
        return nullptr;
    const bool rooted = *path == '/';
    const char* rest = rooted ? path + 1 : path;
    if (*rest == '\0')
        return nullptr;
    if (Transform* found = FindFromCandidates(GameObject::GetActiveUntaggedList(), rest, rooted))
        return found;
    return FindFromCandidates(GameObject::GetActiveTaggedList(), rest, rooted);
}
