#include <gtest/gtest.h>

#include <string>

#include "Platform/Pravix/Exceptions.h"
#include "Platform/Pravix/Heap.h"
#include "managed/engine/GameObject.h"
#include "managed/game/core/tests/support/GameTestWorld.h"
#include "managed/game/screens/IdNameTag.h"

namespace Game
{
namespace
{
using pravix::Str;

class IdNameTagTest : public ::testing::Test
{
protected:
    IdNameTagTest() : tag(pravix::NewObject<TessalyEngine::GameObject>(Str("Tag"))->AddComponent<IdNameTag>()) {}
    std::string Name() const { return tag->Name.Get() != nullptr ? tag->Name->ToUTF8() : "(none)"; }

    GameTestWorld world;
    pravix::Ref<IdNameTag> tag;
};

TEST_F(IdNameTagTest, ReadTextTakesTheSecondPartOfTheFirstTwoPieces)
{
    struct Case
    {
        const char* text;
        int32_t id;
        std::string name;
    };
    for (const Case& c : {Case{"id:7>name:x", 7, "x"}, Case{"a:12:99>b:y:z>c:w", 12, "y"}, Case{"id:-3>name:", -3, ""}})
    {
        SCOPED_TRACE(c.text);
        tag->ReadText(Str(c.text));
        EXPECT_EQ(tag->Id, c.id);
        EXPECT_EQ(Name(), c.name);
    }
}

TEST_F(IdNameTagTest, AFailedReadRaisesAndKeepsWhatItSetBefore)
{
    tag->Id = 1;
    tag->Name = Str("kept");
    EXPECT_THROW(tag->ReadText(nullptr), pravix::NullReferenceException*);
    EXPECT_THROW(tag->ReadText(Str("7>name:x")), pravix::IndexOutOfRangeException*);
    EXPECT_THROW(tag->ReadText(Str("id:seven>name:x")), pravix::FormatException*);
    EXPECT_EQ(tag->Id, 1);
    EXPECT_THROW(tag->ReadText(Str("id:5")), pravix::IndexOutOfRangeException*);
    EXPECT_EQ(tag->Id, 5) << "the id is stored before the name is read";
    EXPECT_EQ(Name(), "kept");
}

TEST_F(IdNameTagTest, ToTextWritesTheSignAndAMissingNameAsEmptyAndReadsBack)
{
    tag->Id = -42;
    tag->Name = nullptr;
    const std::string text = tag->ToText()->ToUTF8();
    EXPECT_EQ(text, IdNameTag::IdLabelText()->ToUTF8() + "-42" + IdNameTag::PairSeparatorText()->ToUTF8() +
                        IdNameTag::NameLabelText()->ToUTF8());
    tag->Name = Str("Ada");
    tag->Id = 9;
    pravix::Ref<pravix::String> written = tag->ToText();
    tag->Id = 0;
    tag->Name = nullptr;
    tag->ReadText(written);
    EXPECT_EQ(tag->Id, 9);
    EXPECT_EQ(Name(), "Ada");
}
} // namespace
} // namespace Game
