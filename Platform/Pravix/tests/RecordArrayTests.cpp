#include "Platform/Pravix/RecordArray.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Counts the instances alive, so a lost or doubled destruction shows.
struct Tracked
{
    static inline int alive = 0;
    std::string text;
    explicit Tracked(std::string value) : text(std::move(value)) { alive++; }
    Tracked(const Tracked& other) : text(other.text) { alive++; }
    Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { alive++; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { alive--; }
    bool operator==(const Tracked& other) const { return text == other.text; }
};

std::string Joined(const pravix::RecordArray<Tracked>& array)
{
    std::string joined;
    for (const Tracked& element : array)
        joined += element.text + ";";
    return joined;
}
} // namespace

TEST(RecordArray, GrowingCopyingAndMovingKeepEveryElementOnceInOrder)
{
    {
        pravix::RecordArray<Tracked> array;
        std::string expected;
        for (int i = 0; i < 40; i++)
        {
            // Long enough that a moved-from text would show as empty.
            array.emplace_back("element number " + std::to_string(i));
            expected += "element number " + std::to_string(i) + ";";
        }
        EXPECT_EQ(40u, array.size());
        EXPECT_EQ(expected, Joined(array));
        EXPECT_EQ(40, Tracked::alive);

        pravix::RecordArray<Tracked> copy = array;
        array[0].text = "changed";
        EXPECT_EQ(expected, Joined(copy));
        EXPECT_EQ(80, Tracked::alive);

        pravix::RecordArray<Tracked> moved = std::move(copy);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(expected, Joined(moved));
        EXPECT_EQ(80, Tracked::alive);

        moved = array;
        EXPECT_EQ(moved, array);
        EXPECT_EQ(80, Tracked::alive);
        moved.clear();
        EXPECT_EQ(40, Tracked::alive);
    }
    EXPECT_EQ(0, Tracked::alive);
}

TEST(RecordArray, AppendingOneOfItsOwnElementsWhileGrowingCopiesIt)
{
    pravix::RecordArray<Tracked> array;
    for (int i = 0; i < 4; i++)
        array.emplace_back("kept element " + std::to_string(i));
    // Full: the append grows the storage that holds its argument.
    array.push_back(array[1]);
    array.emplace_back(array.back());
    EXPECT_EQ("kept element 0;kept element 1;kept element 2;kept element 3;kept element 1;kept element 1;",
              Joined(array));
}

TEST(RecordArray, ResizeOnlyGrowsAndEqualityComparesElementwise)
{
    pravix::RecordArray<int> marks{7};
    marks.resize(3, 0);
    EXPECT_EQ((pravix::RecordArray<int>{7, 0, 0}), marks);
    marks.resize(1, 5);
    EXPECT_EQ(3u, marks.size());
    EXPECT_FALSE((marks == pravix::RecordArray<int>{7, 0, 1}));
    EXPECT_FALSE((marks == pravix::RecordArray<int>{7, 0}));
}
