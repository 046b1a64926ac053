#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Pravix/StringView.h"
#include "managed/game/input/HelmLog.h"
#include "managed/game/input/tests/HelmTestWorld.h"

namespace Game
{
namespace
{
using HelmLogTest = HelmInputTest;

std::vector<std::u16string> s_Lines;
pravix::Ref<HelmLogCallback> s_Late;

void Note(const char16_t* who, HelmLogMessage message)
{
    s_Lines.push_back(std::u16string(who) + u":" + std::u16string(message.Text->View()) + u":" +
                      static_cast<char16_t>(u'0' + static_cast<int>(message.Type)));
}

class Subscribers : public HelmLogTest
{
protected:
    Subscribers()
    {
        s_Lines.clear();
        first = HelmLogCallback::Create([](HelmLogMessage m) { Note(u"first", m); });
        s_Late = HelmLogCallback::Create([](HelmLogMessage m) { Note(u"late", m); });
    }
    ~Subscribers() override
    {
        HelmLog::RemoveMessageLogged(first);
        HelmLog::RemoveMessageLogged(first);
        HelmLog::RemoveMessageLogged(s_Late);
        s_Late = nullptr;
    }
    HelmLogCallback* first = nullptr;
};

TEST_F(Subscribers, ALineWithoutSubscribersIsLostAndATwiceAddedOneHearsItTwice)
{
    HelmLog::Info(pravix::Literal<"nobody">());
    HelmLog::RemoveMessageLogged(s_Late);
    HelmLog::AddMessageLogged(first);
    HelmLog::AddMessageLogged(first);
    HelmLog::Warning(pravix::Literal<"twice">());
    HelmLog::RemoveMessageLogged(first);
    HelmLog::Error(pravix::Literal<"once">());
    EXPECT_EQ(s_Lines, std::vector<std::u16string>({u"first:twice:1", u"first:twice:1", u"first:once:2"}));
}

TEST_F(Subscribers, ChangesDuringALineTakeEffectAtTheNextLine)
{
    // Adds the late subscriber and removes itself while the list runs.
    static HelmLogCallback* s_Changer = nullptr;
    s_Changer = HelmLogCallback::Create(
        [](HelmLogMessage m)
        {
            Note(u"changer", m);
            HelmLog::AddMessageLogged(s_Late);
            HelmLog::RemoveMessageLogged(s_Changer);
        });
    HelmLog::AddMessageLogged(s_Changer);
    HelmLog::AddMessageLogged(first);
    HelmLog::Info(pravix::Literal<"a">());
    HelmLog::Info(pravix::Literal<"b">());
    EXPECT_EQ(s_Lines, std::vector<std::u16string>({u"changer:a:0", u"first:a:0", u"first:b:0", u"late:b:0"}));
    HelmLog::RemoveMessageLogged(s_Changer);
}
} // namespace
} // namespace Game
