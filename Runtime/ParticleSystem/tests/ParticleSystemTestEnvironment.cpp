// Start-up of the particle tests: the player's start-up of the modules the binary links and their
// classes, with the message support the player builds after them.
#include <gtest/gtest.h>

#include "Runtime/BaseClasses/StartRegisteredClasses.h"
#include "Runtime/Core/Modules/LinkedModules.h"

namespace
{
class ParticleTestEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // gtest sets environments up again for every repeat; the classes start once.
        if (m_Started)
            return;
        m_Started = true;
        StartLinkedModules();
        StartRegisteredClasses();
    }

private:
    bool m_Started = false;
};

testing::Environment* const s_Environment = testing::AddGlobalTestEnvironment(new ParticleTestEnvironment);
} // namespace
