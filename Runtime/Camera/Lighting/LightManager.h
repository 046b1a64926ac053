#pragma once
class Light;

// The link each light embeds for the light registry, so joining and leaving never allocate.
struct LightListNode
{
    LightListNode* next = nullptr;
    LightListNode* previous = nullptr;
    Light* light = nullptr;

    bool IsListed() const { return next != nullptr; }
};

// Every enabled and active light, in registration order: a circular list through a head node. Walks
// from the front therefore see lights in the order they joined. Main thread.
class LightManager
{
public:
    LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // A listed node is first unlinked, so the light moves to the end.
    void AddLight(LightListNode& node);
    void RemoveLight(LightListNode& node);

    template <class Visit> void ForEachLight(Visit&& visit) const
    {
        for (const LightListNode* node = m_Head.next; node != &m_Head; node = node->next)
            visit(*node->light);
    }
    int CountLights() const;

private:
    LightListNode m_Head;
};

LightManager& GetLightManager();
