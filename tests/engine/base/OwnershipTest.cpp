/*
 * Checks counted references and their weak counterparts, events, ordered maps, checked lists and
 * the pool of freed blocks. Bell is the counted object of the reference and event tests, and sums
 * its rings so that each call shows in a number. The pool tests share the pool's running count of
 * kept blocks with whatever ran before them, so they compare it with a value taken just
 * beforehand. What they expect also depends on BlockPool::kKeeps, as a build may hand freed blocks
 * straight back to the heap.
 */
#include "engine/base/BlockPool.h"
#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"

#include <gmock/gmock.h>

#include <thread>

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Bell : Counted {
    int rung = 0;
    void Ring(int times) { rung += times; }
    void Break() { MarkDestroyed(); }
};

TEST(Ref, UsingNoneIsAFailureThatNamesTheType) {
    Ref<Bell> none;
    EXPECT_THAT([&] { none->Ring(1); }, ThrowsMessage<Error>(HasSubstr("Bell")));
}

TEST(Ref, ADestroyedObjectTestsFalseButKeepsItsFields) {
    Ref<Bell> bell = New<Bell>();
    const WeakRef<Bell> weak = bell;
    bell->Ring(2);
    bell->Break();
    EXPECT_FALSE(bell);
    EXPECT_FALSE(weak);
    // A destroyed object is false but not null: the reference still points at it, and its fields
    // can still be read.
    EXPECT_NE(bell, nullptr);
    EXPECT_EQ(weak->rung, 2);

    // This was the last strong reference, so the object itself goes and the weak one has nothing
    // left to lock.
    bell = nullptr;
    EXPECT_TRUE(weak.Lock().IsEmpty());
}

TEST(Event, KeepsOwnersAliveAndRemovesByOwnerAndMethod) {
    Event<void(int)> event;
    const Ref<Bell> kept = New<Bell>();
    Ref<Bell> dropped = New<Bell>();
    const WeakRef<Bell> weak = dropped;
    event.Add(kept, &Bell::Ring);
    event.Add(dropped, &Bell::Ring);
    // From here on the event's own reference is what keeps the second bell alive.
    dropped = nullptr;

    event(3);
    EXPECT_EQ(weak->rung, 3);
    // The locked reference names the owner to remove. Once it and the event's entry are gone the
    // bell is freed, so the next raise reaches kept alone: 3 + 1 = 4.
    event.Remove(weak.Lock(), &Bell::Ring);
    event(1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(kept->rung, 4);
}

TEST(Event, IsRaisedOverASnapshot) {
    auto event = std::make_unique<Event<void()>>();
    std::string calls;
    event->Add([&] {
        calls += 'a';
        // A handler added during a raise is not called in that raise, and destroying the event
        // from within a handler does not stop the remaining one: b is still heard.
        event->Add([&] { calls += 'x'; });
        event.reset();
    });
    event->Add([&] { calls += 'b'; });
    (*event)();
    EXPECT_EQ(calls, "ab");
}

TEST(Containers, MapsKeepInsertionOrderAndListsCheckIndices) {
    Map<std::string, int> map;
    for (const char* key : {"c", "a", "b"}) map.Add(key, 0);
    // A key that is removed and set again goes to the end, while setting c, which is still there,
    // changes its value in place.
    map.Remove("a");
    map.Set("a", 1);
    map.Set("c", 2);
    EXPECT_THAT(map.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THROW(map.Add("b", 3), Error);

    List<int> list({1, 2});
    EXPECT_THROW(list[2], Error);
    EXPECT_THROW(list.RemoveAt(-1), Error);
}

/// Takes every block of the size that waits, and as many new ones again, so that a test starts from an empty list.
std::vector<void*> Drain(size_t size) {
    std::vector<void*> blocks;
    for (size_t i = 0; i < 2 * BlockPool::kKeptPerSize; ++i) blocks.push_back(BlockPool::Take(size));
    return blocks;
}

void GiveAll(const std::vector<void*>& blocks, size_t size) {
    for (void* block : blocks) BlockPool::Give(block, size);
}

TEST(BlockPool, KeepsFreedBlocksOfASizeUpToItsBound) {
    // 232 and 240 bytes share a list: a block of either serves both. Under the address sanitizer every block goes back
    // to the heap at once, so that the sanitizer sees each free.
    const std::vector<void*> blocks = Drain(232);
    const size_t before = BlockPool::kept();
    GiveAll(blocks, 232);
    // Twice the bound is given back, so half of the blocks stay in the list and the rest go to the
    // heap.
    EXPECT_EQ(BlockPool::kept() - before, BlockPool::kKeeps ? BlockPool::kKeptPerSize : 0);
    void* const last = BlockPool::Take(240);
    if (BlockPool::kKeeps) {
        // The list hands out the block it received last, and the last one that still fitted has
        // the index kKeptPerSize - 1.
        EXPECT_EQ(last, blocks[BlockPool::kKeptPerSize - 1]);
    }
    BlockPool::Give(last, 240);

    // Larger blocks, and those freed on another thread, go back to the heap.
    const size_t kept = BlockPool::kept();
    BlockPool::Give(BlockPool::Take(BlockPool::kLargest + 1), BlockPool::kLargest + 1);
    std::thread([] { BlockPool::Give(BlockPool::Take(32), 32); }).join();
    void* const elsewhere = BlockPool::Take(64);
    std::thread([&] { BlockPool::Give(elsewhere, 64); }).join();
    EXPECT_EQ(BlockPool::kept(), kept);
}

TEST(BlockPool, ACountedClassThatUsesItGetsItsFreedObjectsBack) {
    struct Node : Counted {
        static void* operator new(size_t size) { return BlockPool::Take(size); }
        static void operator delete(void* block, size_t size) noexcept { BlockPool::Give(block, size); }
        double payload[4] = {};
    };
    // Held through a Ref<Node>, so operator delete must be given the size of the whole object;
    // with the size of Node the block would be filed under the wrong size.
    struct LargerNode : Node {
        double more[8] = {};
    };
    for (const bool larger : {false, true}) {
        Ref<Node> node = larger ? Ref<Node>(New<LargerNode>()) : New<Node>();
        const Counted* const first = node.get();
        const size_t kept = BlockPool::kept();
        node = nullptr;
        EXPECT_EQ(BlockPool::kept(), kept + (BlockPool::kKeeps ? 1 : 0)) << "larger: " << larger;
        node = larger ? Ref<Node>(New<LargerNode>()) : New<Node>();
        if (BlockPool::kKeeps) {
            EXPECT_EQ(node.get(), first) << "larger: " << larger;
        }
    }
}

} // namespace
} // namespace Engine
