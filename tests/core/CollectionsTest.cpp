/*
 * Drives the insertion-ordered dictionary, the ring-backed list and the object pools from C++, and
 * hands some of the same objects to Lua to check that scripts see the same order and contents.
 * Most checks depend on the state the lines before them left, so a step cannot be moved or dropped
 * alone. Dictionaries and lists belong to their test, but pools enter a registry shared by the
 * whole process, which is why the pool tests look at changes in it.
 */
#include "core/DictionaryExt.h"
#include "core/ObjectPool.h"
#include "core/RollingList.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;
using Collections = Testing::LuaFixture;

TEST_F(Collections, ADictionaryKeepsPositionsThroughWritesSortsAndFailures) {
    const auto names = New<DictionaryExt<int, std::string>>();
    for (const int key : {3, 1, 2}) names->Add(key, "n");
    EXPECT_THROW(names->Add(1, "again"), Error);
    // Writing to a present key keeps its place, while a new key goes to the end. The refused Add
    // above must leave no second 1 behind.
    names->Set(1, "one");
    names->Set(0, "zero");
    EXPECT_THAT(names->mList()->items, ElementsAre(3, 1, 2, 0));

    // Only the first three keys are sorted, giving 1, 2, 3, 0. Position 4 is past the end, and
    // removing position 1 drops key 2, which leaves 1, 3, 0.
    names->Sort(0, 3, std::less<int>());
    EXPECT_FALSE(names->RemoveAt(4));
    EXPECT_TRUE(names->RemoveAt(1));
    // The argument is a position: key 3 is still present, but three entries have no position 3.
    EXPECT_THROW(names->GetValueSafe(3), Error);
    SetGlobal("names", names);
    RunLua(R"(
        local seen = ""
        for key, name in pairs(names) do seen = seen .. key .. name end
        assert(seen == "1one3n0zero" and names.mList[2] == 0 and names[3] == "n" and names:GetValue(0) == "one")
        assert(not names:GetTryKey(-1))
    )");
}

TEST_F(Collections, ADictionarysVersionChangesWithEveryWriteAndIsItsOwn) {
    DictionaryExt<int, std::string> names;
    const DictionaryExt<int, std::string> other;
    std::vector<std::uint64_t> seen = {other.version(), names.version()};
    // Runs a write and tells whether the version is one not seen before. Comparing with all
    // earlier numbers, the other dictionary's included, also catches a version that falls back to
    // an old value.
    const auto changes = [&](auto write) {
        write();
        const bool isNew = std::ranges::find(seen, names.version()) == seen.end();
        seen.push_back(names.version());
        return isNew;
    };
    EXPECT_TRUE(changes([&] { names.Add(2, "two"); }));
    EXPECT_TRUE(changes([&] { names.Set(1, "one"); }));
    EXPECT_TRUE(changes([&] { names.Set(1, "uno"); }));
    // The keys stand as 2, 1, so this sort moves them; the next finds them in order and must leave
    // the version alone, as must removing an absent key.
    EXPECT_TRUE(changes([&] { names.Sort(); }));
    EXPECT_FALSE(changes([&] { names.Sort(); }));
    EXPECT_FALSE(changes([&] { names.Remove(5); }));
    EXPECT_TRUE(changes([&] { names.Remove(2); }));
    EXPECT_TRUE(changes([&] { names.Clear(); }));
    EXPECT_FALSE(changes([&] { EXPECT_THROW(names.Item(1), Error); }));
}

TEST_F(Collections, ARollingListKeepsItsOrderAsItGoesRoundAndGrows) {
    const auto list = New<RollingList<int>>();
    for (int i = 1; i <= 40; ++i) {
        list->Add(i);
        // Dropping the first item whenever there are six keeps five, so the start travels round
        // the ring many times.
        if (list->Count() > 5) list->RemoveAt(0);
    }
    EXPECT_THAT(list->ToArray(), ElementsAre(36, 37, 38, 39, 40));
    // Full and gone round: the first item is not in the first slot when the ring grows.
    for (int i = 41; i <= 43; ++i) list->Add(i);
    list->MoveFirstToEnd();
    EXPECT_THAT(list->ToArray(), ElementsAre(37, 38, 39, 40, 41, 42, 43, 36));
    // The argument comes from the list itself, so its value must survive if Add has to move the
    // storage to fit a ninth item.
    list->Add((*list)[0]);
    EXPECT_THAT(list->ToArray(), ElementsAre(37, 38, 39, 40, 41, 42, 43, 36, 37));

    // The insert gives 37, 38, 100, 39, 40, 41, 42, 43, 36, 37. Position 6 is then 42, and Remove
    // takes only the first of the two 37s.
    list->Insert(2, 100);
    list->RemoveAt(6);
    EXPECT_TRUE(list->Remove(37));
    EXPECT_THAT(list->ToArray(), ElementsAre(38, 100, 39, 40, 41, 43, 36, 37));
    EXPECT_EQ(list->IndexOf(36), 6);
    EXPECT_FALSE(list->Contains(42));
    list->Resize(3);
    EXPECT_THAT(list->ToArray(), ElementsAre(38, 100, 39));
    for (const auto& wrong : std::vector<std::function<void()>>{[&] { (*list)[3]; }, [&] { list->RemoveAt(-1); },
                                                                [&] { list->Insert(4, 0); }})
        EXPECT_THROW(wrong(), Error);
    list->Clear();
    EXPECT_THROW(list->MoveFirstToEnd(), Error);

    // A ring made to the length it keeps, which is no power of two, rolls round in order and grows in order.
    const auto page = New<RollingList<int>>();
    page->Reserve(5);
    for (int i = 1; i <= 5; ++i) page->Add(i);
    // Seven moves over five items come to two steps, since 7 = 5 + 2, so 3 is first.
    for (int i = 0; i < 7; ++i) page->MoveFirstToEnd();
    EXPECT_THAT(page->ToArray(), ElementsAre(3, 4, 5, 1, 2));
    page->RemoveAt(0);
    // The slot freed by RemoveAt is used again, so the capacity stays 5; the 7 after it is a sixth
    // item and forces growth.
    page->Add(6);
    EXPECT_EQ(page->Capacity(), 5);
    page->Add(7);
    EXPECT_THAT(page->ToArray(), ElementsAre(4, 5, 1, 2, 6, 7));
    EXPECT_EQ(page->First(), 4);
}

TEST_F(Collections, ARollingListLetsRemovedItemsGoAndServesScripts) {
    const auto item = New<List<int>>();
    const auto held = New<RollingList<Ref<List<int>>>>();
    held->Add(item);
    held->MoveFirstToEnd();
    EXPECT_EQ(item->ReferenceCount(), 2);
    // The ring must empty the slot as well as move its start, or it would keep the removed object
    // alive.
    held->RemoveAt(0);
    EXPECT_EQ(item->ReferenceCount(), 1);

    const auto list = New<RollingList<int>>();
    for (int i = 0; i < 12; ++i) list->Add(i);
    // Ten moves leave 10, 11, 0 to 9. The script's edits then give -1, 11, 1 to 9, 12, which is
    // again twelve items.
    for (int i = 0; i < 10; ++i) list->MoveFirstToEnd();
    SetGlobal("list", list);
    RunLua(R"(
        assert(list.Count == 12 and list[0] == 10 and list[2] == 0 and list[11] == 9)
        list:Add(12)
        list:Insert(0, -1)
        list:RemoveAt(1)
        assert(list:Remove(0) and not list:Remove(99))
        assert(list:IndexOf(12) == 11 and list:Contains(11) and not list:Contains(10))
        local items = list:ToArray()
        assert(#items == 12 and items[1] == -1 and items[2] == 11 and items[3] == 1)
        list:MoveFirstToEnd()
        list[0] = 5
        assert(list[0] == 5 and list[11] == -1))");
    EXPECT_NE(LuaError("return list[12]"), "");
}

TEST_F(Collections, PoolsReuseObjectsAndRefuseADoubleRelease) {
    const size_t poolsBefore = ObjectPoolStatic::s_AllObjectPool().size();
    const Ref<List<int>> first = ListPool<int>::Get();
    const Ref<List<int>> second = ListPool<int>::Get();
    first->Add(5);
    ListPool<int>::Release(first);
    ListPool<int>::Release(second);
    // A second release is logged, not thrown, and adds nothing: two lists stay idle, not three.
    ListPool<int>::Release(first);
    EXPECT_TRUE(TakeError("ObjectPool::Release: the object is already in the pool."));

    // Both lists came from one pool, registered at its first use, so this needs a process in which
    // ListPool<int> was not registered before.
    ASSERT_EQ(ObjectPoolStatic::s_AllObjectPool().size(), poolsBefore + 1);
    PoolInterface& pool = *ObjectPoolStatic::s_AllObjectPool().back();
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(ListPool<int>::Get(), second);
    EXPECT_EQ(first->Count(), 0);
    // The idle list dropped here counts as active from now on, so the count is 2 though only
    // `second` was handed out again. Holding `first` keeps its address from being reused, which
    // makes the last comparison sound.
    pool.ClearAll();
    EXPECT_EQ(pool.countActive(), 2);
    EXPECT_NE(ListPool<int>::Get(), first);
}

TEST_F(Collections, PoolsHaveNamesAndSerialNumbersThatOutliveThem) {
    int64_t serial = 0;
    {
        ObjectPool<List<int>> pool;
        serial = pool.serialNumber();
        EXPECT_EQ(ObjectPoolStatic::Find(serial), &pool);
        EXPECT_EQ(pool.shortName(), "ObjectPool");
        EXPECT_EQ(pool.fullName(), "ObjectPool<" + pool.elementFullName() + ">");
        EXPECT_FALSE(pool.elementName().empty());
    }
    // The pool left the registry when its scope ended, so the number finds nothing, and a later
    // pool gets a higher one instead of taking it over.
    EXPECT_EQ(ObjectPoolStatic::Find(serial), nullptr);
    const ObjectPool<List<int>> next;
    EXPECT_GT(next.serialNumber(), serial);
}

} // namespace
