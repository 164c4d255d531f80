// The battle's object list: appending, walking while objects remove themselves or others,
// nested walks, deletion once the walks are done, and node reuse.

#include "game/battle/ObjectList.h"

#include <gtest/gtest.h>

#include <vector>

using IronBarrage::ObjectList;

namespace
{

// Counts its own deletion, so a test sees when the list lets go of it.
struct Item
{
    // The log is held by reference, so it must outlive the items. Each test declares its vector
    // before the list, so the vector is destroyed after it.
    Item(int v, std::vector<int>& deletedLog) : value(v), deleted(deletedLog) {}
    // Deletion is recorded by value, so a test can check both when and in what order the list
    // deletes.
    ~Item() { deleted.push_back(value); }
    int value;
    std::vector<int>& deleted;
};

std::vector<int> Values(const ObjectList<Item>& list)
{
    std::vector<int> values;
    for (const Item* item : list)
        values.push_back(item->value);
    return values;
}

} // namespace

TEST(ObjectList, AppendsAtTheTailAndCounts)
{
    std::vector<int> deleted;
    ObjectList<Item> list;
    EXPECT_TRUE(list.Empty());
    for (int v = 1; v <= 3; ++v)
        list.Append(new Item(v, deleted));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.First()->value, 1);
}

TEST(ObjectList, AWalkSurvivesRemovalsOfTheCurrentAndOtherObjects)
{
    struct Case
    {
        const char* what;
        int removeAt;    // value under the cursor when something is removed
        int removeValue; // which value goes (0: the current one)
        std::vector<int> visited;
        std::vector<int> left;
    };
    const Case cases[] = {
        {"the current object removes itself", 2, 0, {1, 2, 3, 4}, {1, 3, 4}},
        {"the first object", 1, 0, {1, 2, 3, 4}, {2, 3, 4}},
        {"the last object", 4, 0, {1, 2, 3, 4}, {1, 2, 3}},
        {"a later object is skipped", 2, 3, {1, 2, 4}, {1, 2, 4}},
        {"an earlier object", 3, 1, {1, 2, 3, 4}, {2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> deleted;
        ObjectList<Item> list;
        std::vector<ObjectList<Item>::Node*> nodes;
        for (int v = 1; v <= 4; ++v)
            nodes.push_back(list.Append(new Item(v, deleted)));
        std::vector<int> visited;
        {
            auto walk = list.Walk();
            while (Item* item = walk.Next())
            {
                visited.push_back(item->value);
                if (item->value != c.removeAt)
                    continue;
                if (c.removeValue == 0)
                    walk.RemoveCurrent();
                else
                    list.Remove(nodes[size_t(c.removeValue - 1)]);
                // Unlinked at once, deleted only when the walk is done.
                EXPECT_TRUE(deleted.empty());
            }
        }
        // Removing 3 while at 2 skips it. Removing 1 while at 3 changes nothing already visited.
        EXPECT_EQ(visited, c.visited);
        EXPECT_EQ(Values(list), c.left);
        // Once the walk is closed, exactly the one removed item is deleted.
        EXPECT_EQ(deleted.size(), 1u);
        EXPECT_EQ(list.Count(), int(c.left.size()));
    }
}

TEST(ObjectList, NestedWalksKeepTheirPlaceWhenTheInnerWalkRemoves)
{
    std::vector<int> deleted;
    ObjectList<Item> list;
    for (int v = 1; v <= 5; ++v)
        list.Append(new Item(v, deleted));
    std::vector<int> outerVisited;
    for (auto outer = list.Walk(); Item* a = outer.Next();)
    {
        outerVisited.push_back(a->value);
        if (a->value != 2)
            continue;
        // An inner walk removes the outer walk's current object and the next one.
        for (auto inner = list.Walk(); Item* b = inner.Next();)
            if (b->value == 2 || b->value == 3)
                inner.RemoveCurrent();
        EXPECT_TRUE(deleted.empty()) << "the outer walk is still open";
    }
    EXPECT_EQ(outerVisited, (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(Values(list), (std::vector<int>{1, 4, 5}));
    // Both deletions wait for the outer walk to end, then run in the order 3, then 2.
    EXPECT_EQ(deleted, (std::vector<int>{3, 2}));
}

TEST(ObjectList, RemovalOutsideAWalkDeletesAtOnceAndTwiceIsHarmless)
{
    std::vector<int> deleted;
    ObjectList<Item> list;
    auto* node = list.Append(new Item(7, deleted));
    Item* other = new Item(8, deleted);
    list.Append(other);
    list.Remove(node);
    EXPECT_EQ(deleted, (std::vector<int>{7}));
    // A second removal of a node already removed leaves the log unchanged.
    list.Remove(node); // already gone
    // Remove also takes the item itself and reports true when it was in the list.
    EXPECT_TRUE(list.Remove(other));
    EXPECT_FALSE(list.Contains(other));
    EXPECT_EQ(deleted, (std::vector<int>{7, 8}));
    EXPECT_TRUE(list.Empty());
}

TEST(ObjectList, ClearAndDestructionDeleteEverything)
{
    std::vector<int> deleted;
    {
        ObjectList<Item> list;
        for (int v = 1; v <= 3; ++v)
            list.Append(new Item(v, deleted));
        for (auto walk = list.Walk(); walk.Next();)
            list.Clear(); // from inside a walk: the walk ends, deletion follows
        EXPECT_TRUE(list.Empty());
        EXPECT_EQ(deleted.size(), 3u);
        list.Append(new Item(4, deleted));
    }
    // The list's destructor deletes item 4, which was appended after the clear.
    EXPECT_EQ(deleted.size(), 4u);
}

TEST(ObjectList, NodesAreReused)
{
    std::vector<int> deleted;
    ObjectList<Item> list;
    auto* first = list.Append(new Item(1, deleted));
    list.Remove(first);
    auto* second = list.Append(new Item(2, deleted));
    // The node freed by the removal comes back from the next Append at the same address.
    EXPECT_EQ(first, second);
}
