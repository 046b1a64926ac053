#pragma once
#include <thread>
#include <vector>

#include "Platform/PhysX/SimulationEventCallback.h"

// Keeps every report of the scene, with the thread it came on.
class EventLog final : public physx::PxSimulationEventCallback
{
public:
    struct Contact
    {
        physx::ContactPairHeader header;
        physx::Shape* shapes[2];
        uint32_t events;
        uint16_t flags;
        std::vector<physx::ContactPairPoint> points;
    };

    void OnConstraintBreak(void**, uint32_t) override {}
    void OnWake(physx::RigidActor** actors, uint32_t count) override
    {
        woken.insert(woken.end(), actors, actors + count);
    }
    void OnSleep(physx::RigidActor** actors, uint32_t count) override
    {
        slept.insert(slept.end(), actors, actors + count);
    }
    void OnContact(const physx::ContactPairHeader& header, const physx::ContactPair* pairs, uint32_t count) override
    {
        threads.push_back(std::this_thread::get_id());
        for (uint32_t i = 0; i < count; ++i)
        {
            Contact contact{header, {pairs[i].shapes[0], pairs[i].shapes[1]}, pairs[i].events, pairs[i].flags, {}};
            contact.points.resize(pairs[i].contactCount);
            contact.points.resize(pairs[i].ExtractContacts(contact.points.data(), pairs[i].contactCount));
            contacts.push_back(contact);
        }
    }
    void OnTrigger(physx::TriggerPair* pairs, uint32_t count) override
    {
        threads.push_back(std::this_thread::get_id());
        triggers.insert(triggers.end(), pairs, pairs + count);
    }

    int CountEvents(uint32_t event) const
    {
        int n = 0;
        for (const Contact& c : contacts)
            n += (c.events & event) ? 1 : 0;
        return n;
    }

    std::vector<Contact> contacts;
    std::vector<physx::TriggerPair> triggers;
    std::vector<physx::RigidActor*> woken, slept;
    std::vector<std::thread::id> threads;
};
