#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"

#include <gmock/gmock.h>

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
    EXPECT_NE(bell, nullptr);
    EXPECT_EQ(weak->rung, 2);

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
    dropped = nullptr;

    event(3);
    EXPECT_EQ(weak->rung, 3);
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
    map.Remove("a");
    map.Set("a", 1);
    map.Set("c", 2);
    EXPECT_THAT(map.Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THROW(map.Add("b", 3), Error);

    List<int> list({1, 2});
    EXPECT_THROW(list[2], Error);
    EXPECT_THROW(list.RemoveAt(-1), Error);
}

} // namespace
} // namespace Engine
