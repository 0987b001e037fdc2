/*
 * Exercises the growable arrays from the untyped block up to the list of strings. The untyped
 * array counts and reallocates, the typed one adds construction and destruction of elements, and
 * the string list adds copies that own their text.
 */
#include <gtest/gtest.h>

#include "tovstrings.h"
#include "tovtarray.h"

// Each capacity fits n + 3n/8 + 32, rounded down, where n is the size that no longer fitted: 34 +
// 12 + 32 = 78, then 79 + 29 + 32 = 140.
TEST(TOVFArray, GrowthSequence)
{
    TOVTArray<int> a;
    std::vector<int> capacities;
    for (int i = 0; i < 300; ++i) {
        int before = a.capacity;
        a.Add(1);
        if (a.capacity != before) capacities.push_back(a.capacity);
    }
    EXPECT_EQ(capacities, (std::vector<int>{33, 78, 140, 225, 342}));
}

TEST(TOVFArray, GrowReturnsOldCountAndReallocToZeroFrees)
{
    TOVFArray a;
    // The old count is the index of the first new element. Grow takes the count first and the
    // element size second; Reset takes them the other way round.
    EXPECT_EQ(a.Grow(5, 4), 0);
    EXPECT_EQ(a.Grow(2, 4), 5);
    EXPECT_EQ(a.GetSize(), 7);
    a.Reset(4, 0);
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.GetSize(), 0);
}

TEST(TOVTArray, InsertAndRemoveKeepOrder)
{
    TOVTArray<int> a;
    a.Add(4);
    for (int i = 0; i < 4; ++i) a[i] = i;  // 0 1 2 3
    a.InsertAt(1, 2);                      // 0 _ _ 1 2 3
    a[1] = 10;
    a[2] = 11;
    a.RemoveAt(4, 1);  // 0 10 11 1 3
    std::vector<int> got(a.GetAt(0), a.GetAt(0) + a.GetSize());
    EXPECT_EQ(got, (std::vector<int>{0, 10, 11, 1, 3}));
}

TEST(TOVTArray, ElementsAreConstructedAndDestroyed)
{
    static int live = 0;
    struct Counted {
        Counted() { ++live; }
        Counted(const Counted&) { ++live; }
        Counted& operator=(const Counted&) = default;
        ~Counted() { --live; }
    };
    {
        TOVTArray<Counted> a;
        a.Add(40);  // grows past the first capacity: moved by memory copy
        a.InsertAt(3, 5);
        EXPECT_EQ(live, 45);
        a.RemoveAt(0, 10);
        EXPECT_EQ(live, 35);
        a.RemoveAll(0);
        EXPECT_EQ(live, 0);
        // Leaves three elements for the destructor, so the final count of 0 depends on it.
        a.Add(3);
    }
    EXPECT_EQ(live, 0);
}

TEST(TOVStrings, AddCopiesAndAssignmentDeepCopies)
{
    TOVStrings list;
    EXPECT_EQ(list.Add(TOVString(u"one")), 0);
    EXPECT_EQ(list.Add(TOVString(u"two")), 1);
    list.Add(list[0]);  // the value lives in the list's own block
    TOVStrings copy;
    copy = list;
    list[0] = u"changed";
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_TRUE(copy[0] == u"one");
    EXPECT_TRUE(copy[2] == u"one");
    list.RemoveAt(0, 1);
    EXPECT_TRUE(list[0] == u"two");
}
