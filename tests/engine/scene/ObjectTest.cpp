/*
 * Exercises copying, searching and messaging on small object trees, and the table of layer names.
 * The copy tests fill the probe components, instantiate them, and compare each reference in the
 * copy with its counterpart in the source or in the copied tree. The search tests build trees with
 * one-letter names so that the visiting order can be read as a string. Where hooks matter, the
 * journal is read, and reading it also empties it for the next check.
 */
#include "engine/base/Error.h"
#include "engine/reflect/Type.h"
#include "engine/scene/Layers.h"
#include "tests/engine/scene/KernelTest.h"

namespace {

using namespace Engine;
using namespace Probes;

using Copying = KernelTest;
using Searching = KernelTest;
using LayerTable = KernelTest;

// Joins the names in the order found, so one comparison covers both the selection and the order:
// a, b, c becomes "abc".
template <class T> std::string Names(const std::vector<Ref<T>>& found) {
    std::string names;
    for (const Ref<T>& one : found) names += one->name();
    return names;
}

TEST_F(Copying, ATemplateIsSilentAndItsCopyStartsWithItsFields) {
    const auto model = SceneObject::CreateTemplate("Model");
    model->AddComponent<Witness>()->number = 5;
    model->set_layer(9);
    model->transform()->set_localPosition({1, 2, 3});
    Make("off", model)->AddComponent<Witness>()->set_enabled(false);
    Make("inactive", model)->AddComponent<Witness>()->sceneObject()->SetActive(false);
    Step();
    EXPECT_EQ(Journal(), "");
    EXPECT_FALSE(SceneObject::Find("Model"));

    const auto parent = Make("parent");
    parent->transform()->set_position({10, 0, 0});
    const auto copy = Instantiate(model->GetComponent<Witness>(), parent->transform());
    // The disabled Witness on "off" is created but not enabled, and the one on the inactive object
    // gets no hook yet. The template itself has stayed out of the journal throughout.
    EXPECT_EQ(Journal(), "Model(Clone).create Model(Clone).enable off.create");
    EXPECT_EQ(copy->numberAtCreate, 5);
    EXPECT_EQ(copy->sceneObject()->layer(), 9);
    // By default the template's local position is kept under the new parent, 10 + 1 = 11 on x.
    // Passing true, as below, keeps (1, 2, 3) as the world position instead.
    EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 3));
    EXPECT_EQ(model->Instantiate(parent->transform(), true)->transform()->position(), Vector3(1, 2, 3));
    EXPECT_THROW(model->transform()->SetParent(parent->transform()), Error);
}

TEST_F(Copying, ReferencesIntoTheTreeLeadIntoTheCopy) {
    const auto source = Make("source")->AddComponent<Linker>();
    const auto part = Make("part", source);
    // The same record goes into a vector, an optional and a map, so that references nested in each
    // kind of container are followed. Its callback is set only to show that it doesn't travel.
    const Slot slot{3, part->transform(), {source, &Linker::Touch}};
    source->inside = part;
    source->outside = Make("stranger");
    source->weak = source;
    source->usable = part->AddComponent<Gate>();
    source->paint = New<Paint>();
    source->slots = {slot};
    source->spare = slot;
    source->recipe = New<Recipe>();
    source->recipe->result = part;
    source->recipe->next = source->recipe;
    source->list = New<List<Ref<SceneObject>>>();
    source->list->Add(part);
    source->map = New<Map<std::string, Slot>>();
    source->map->Set("key", slot);
    source->scratch = 1;
    source->onChange.Add(source, &Linker::Touch);

    const auto copy = Instantiate(source);
    const auto copiedPart = copy->transform()->Find("part")->sceneObject();
    EXPECT_EQ(copy->inside, copiedPart);
    EXPECT_EQ(copy->weak, copy);
    EXPECT_EQ(copy->usable, copiedPart->GetComponent<Usable>());
    for (const Slot& copied : {copy->slots.at(0), copy->spare.value(), *copy->map->Find("key")}) {
        EXPECT_EQ(copied.count, 3);
        EXPECT_EQ(copied.anchor, copiedPart->transform());
        EXPECT_FALSE(copied.onFilled);
    }
    EXPECT_EQ(copy->recipe->result, copiedPart);
    EXPECT_EQ(copy->recipe->next, copy->recipe);
    // The list is duplicated, not shared: the copy holds the copied part while the source's list
    // still holds the original.
    EXPECT_EQ(copy->list->items, std::vector{copiedPart});
    EXPECT_EQ(source->list->items, std::vector{part});
    EXPECT_EQ(copy->outside, source->outside);
    EXPECT_EQ(copy->paint, source->paint);
    // The field isn't marked STORED, so the copy starts from its initializer, although the source
    // held 1.
    EXPECT_EQ(copy->scratch, 0);
    EXPECT_FALSE(copy->onChange);
    // Each recipe refers to itself through a counting reference. Without opening both rings here,
    // neither recipe would ever be released.
    source->recipe->next = copy->recipe->next = nullptr;
}

TEST_F(Copying, AnAssetIsCopiedToo) {
    const auto paint = New<Paint>();
    paint->set_name("Red");
    paint->gloss = 0.5f;
    const auto copy = Instantiate(paint);
    EXPECT_EQ(copy->name(), "Red(Clone)");
    EXPECT_EQ(copy->gloss, 0.5f);
    EXPECT_NE(copy->instanceId(), paint->instanceId());
}

TEST_F(Copying, ADroppedTemplateTakesItsPartsWithIt) {
    auto model = SceneObject::CreateTemplate("Model");
    const auto own = model->AddComponent<Linker>();
    const auto part = Make("part", model)->AddComponent<Linker>();
    own->onChange.Add(own, &Linker::Touch);
    model = nullptr;
    // A reference still held tests false once its object is destroyed, yet it can be followed.
    // That is how the next lines see that the listeners are gone and that the part went down with
    // the root.
    EXPECT_FALSE(own);
    EXPECT_FALSE(own->onChange);
    EXPECT_THROW(part->transform(), Error);
}

TEST_F(Searching, GoesDepthFirstAndPrunesOnlyInactiveDescendants) {
    const auto top = Make("top");
    const auto a = Make("a", top)->AddComponent<Door>();
    const auto b = Make("b", a)->AddComponent<Gate>();
    const auto c = Make("c", b)->AddComponent<Door>();
    const auto d = Make("d", a)->AddComponent<Door>();
    Make("e", d)->AddComponent<Door>();
    for (const auto& object : {top, a->sceneObject(), d->sceneObject()}) object->SetActive(false);

    // The search starts at a even though a itself is inactive. It prunes d, and with it e, which
    // is active in its own right but lies below an inactive object.
    EXPECT_EQ(Names(a->GetComponentsInChildren<Door>()), "abc");
    EXPECT_EQ(Names(a->GetComponentsInChildren<Door>(true)), "abcde");
    EXPECT_EQ(Names(c->GetComponentsInParent<Door>()), "cba");
    EXPECT_FALSE(top->GetComponentInChildren<Door>());
}

TEST_F(Searching, MatchesBasesInterfacesAndNames) {
    const auto object = Make("a");
    const auto gate = object->AddComponent("Probes.Gate");
    EXPECT_EQ(object->GetComponent<Usable>(), gate);
    EXPECT_EQ(object->GetComponent(Reflect::ClassOf<Usable>()), gate);
    for (const char* name : {"Gate", "Door", "Usable", "Probes::Gate", "Behaviour"})
        EXPECT_EQ(object->GetComponent(name), gate) << name;
    EXPECT_FALSE(object->GetComponent("Window"));
    // Refused for different reasons: Window names no type, an object already has its Transform,
    // Paint isn't a component, and Usable is an abstract interface.
    for (const char* name : {"Window", "Transform", "Paint", "Usable"})
        EXPECT_THROW(object->AddComponent(name), Error) << name;
}

TEST_F(Searching, PathsFindInactiveChildrenButGlobalSearchesDoNot) {
    const auto root = Make("Root");
    Make("Arm", root);
    const auto arm = Make("Arm", root);
    const auto hand = Make("Hand", arm);
    hand->set_tag("Grip");
    // The first of the two objects named Arm has no Hand, so a path search must not give up there
    // but go on to the second. A leading slash ties the path to a root, which is why "/Arm" finds
    // nothing below.
    for (const char* name : {"Hand", "Arm/Hand", "/Root/Arm/Hand"}) EXPECT_EQ(SceneObject::Find(name), hand) << name;
    EXPECT_FALSE(SceneObject::Find("/Arm"));
    EXPECT_EQ(SceneObject::FindWithTag("Grip"), hand);

    arm->SetActive(false);
    EXPECT_EQ(root->transform()->Find("Arm/Hand"), hand->transform());
    EXPECT_FALSE(SceneObject::Find("Hand"));
    EXPECT_FALSE(SceneObject::Find("Root/Arm/Hand"));
    EXPECT_FALSE(SceneObject::FindWithTag("Grip"));
}

TEST_F(Searching, AMessageReachesEveryComponentWithTheMethod) {
    const auto first = Watch("Bridge");
    first->actions["hear:hello"] = [] { Fail("deaf"); };
    first->AddComponent<Door>();
    first->AddComponent<Witness>();
    Journal();
    EXPECT_TRUE(SceneObject::SendMessageTo("Bridge", "Hear", "hello"));
    // Two entries show that the first Witness's failure is logged and doesn't keep the message
    // from the second. The Door between them has no such method and is passed over.
    EXPECT_EQ(Journal(), "Bridge.hear:hello Bridge.hear:hello");
    EXPECT_TRUE(TakeError("deaf"));
    EXPECT_FALSE(SceneObject::SendMessageTo("Bridge", "Shout", ""));
    EXPECT_FALSE(SceneObject::SendMessageTo("Nobody", "Hear", ""));
}

TEST_F(LayerTable, ParticleLayersRiseAndUnknownNamesAreHarmless) {
    // The increment comes before each comparison, so the three names must hold the next three
    // indices after Particle_High, in this order.
    int expected = Layers::Find("Particle_High");
    for (const char* name : {"Particle_Mid", "Particle_Low", "Particle_SHide"})
        EXPECT_EQ(Layers::Find(name), ++expected);

    const int unknown = Layers::Find("Attic");
    EXPECT_EQ(unknown, -1);
    EXPECT_EQ(Layers::Find(""), -1);
    EXPECT_EQ(Layers::Bit(unknown), Layers::Bit(31));
    // The unknown name adds no bit, leaving Default, which is layer 0 and therefore bit value 1.
    EXPECT_EQ(Layers::Mask({"Attic", "Default"}), 1);
    const auto object = Make("a");
    object->set_layer(unknown);
    EXPECT_EQ(object->layer(), 0);
}

} // namespace
