/*
 * Makes objects from numbered assets on demand and remembers them, one slot per asset. A load puts
 * a fresh slot in the map, runs the kind's load function on it through a Loading, and returns the
 * first object of the wanted type. References met on the way come back through Resolve and may
 * load further assets, so the slot has to be in the map before the work starts. When it fails, the
 * new objects are destroyed and the previous slot returns.
 */
#include "engine/content/AssetStore.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/content/AssetName.h"
#include "engine/content/BuiltinResources.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

/// Loading recurses through references, and a hostile chain of them must not exhaust the stack.
constexpr int kLongestChain = 32;
// Shared by all stores, since a chain may pass from one store into another.
int s_ChainLength = 0;

bool IsOfType(const Object& object, const Type& type) {
    const Type* own = Reflect::DynamicType(object);
    return own && own->IsA(type);
}

Ref<Object> FirstOfType(const std::vector<Ref<Object>>& objects, const Type& type) {
    const auto found =
        std::ranges::find_if(objects, [&](const Ref<Object>& object) { return IsOfType(*object, type); });
    return found == objects.end() ? nullptr : *found;
}

// The slots hold counted references, so dropping them would not destroy an object that is still
// held elsewhere.
void DestroyAll(const std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& object : objects) object->DestroyImmediate();
}

/// After a part of an asset was released and the whole made again: what lives on keeps its place, and its new twin goes
/// to the end, since the other new objects may use it.
void KeepSurvivors(const std::vector<Ref<Object>>& before, std::vector<Ref<Object>>& objects) {
    // Taken before the list grows. With A alive and B destroyed before, and A2 and B2 newly made,
    // the result is A, B2, A2: a search by type still meets A first.
    const size_t made = objects.size();
    for (size_t index = 0; index < before.size(); ++index)
        if (before[index])
            objects.push_back(index < made ? std::exchange(objects[index], before[index]) : before[index]);
}

} // namespace

class AssetStore::Loading final : public AssetLoad {
public:
    Loading(AssetStore& store, int asset, Slot& slot, Bytes bytes)
        : m_Store(store), m_Asset(asset), m_Slot(slot), m_Name(AssetName::Stem(store.LabelOf(asset).name)),
          m_Bytes(std::move(bytes)) {
        // Throwing here, before the increment, keeps the count right, because a constructor that
        // throws gets no destructor call.
        if (s_ChainLength == kLongestChain) Fail("it ends a chain of more than {} references", kLongestChain);
        ++s_ChainLength;
    }
    ~Loading() override { --s_ChainLength; }

    const std::string& name() const override { return m_Name; }
    std::string_view bytes() const override { return AsText(m_Bytes); }

    void Add(const Ref<Object>& object) override {
        object->set_name(m_Name);
        AddNamed(object);
    }
    void AddNamed(const Ref<Object>& object) override { m_Slot.objects.push_back(object); }

    Ref<Object> Resolve(std::string_view reference, const Type& type) override {
        return m_Store.Resolve(m_Asset, reference, type);
    }

private:
    AssetStore& m_Store;
    int m_Asset;
    // Load holds a shared pointer to this slot while the Loading exists, so the reference stays
    // good even if the map changes.
    Slot& m_Slot;
    std::string m_Name;
    Bytes m_Bytes;
};

Ref<Object> AssetStore::Load(std::string_view name, const Type& type) {
    for (const int asset : Find(name))
        if (Ref<Object> object = Load(asset, type)) return object;
    return nullptr;
}

Ref<Object> AssetStore::Load(int asset, const Type& type, std::optional<Bytes> bytes) {
    std::shared_ptr<Slot> before;
    if (const auto found = m_Slots.find(asset); found != m_Slots.end()) {
        before = found->second;
        // A reference back to an asset still being loaded can only be answered with an object it
        // has already added. With none added, the circle cannot be closed.
        if (before->isLoading && before->objects.empty()) Fail("{} is made from itself", LabelOf(asset).name);
        const Ref<Object> object = FirstOfType(before->objects, type);
        // An empty result means the asset has no object of this type, and making it again would
        // not help. A result that is neither alive nor empty has been destroyed, so the asset is
        // made anew, unless it is being loaded right now.
        if (object || object.IsEmpty() || before->isLoading) return object;
    }

    const auto slot = m_Slots[asset] = std::make_shared<Slot>();
    try {
        Make(asset, *slot, std::move(bytes));
    } catch (const std::exception& failure) {
        // What was made so far is destroyed, and the earlier slot, if there was one, goes back.
        // Each asset in a chain of references puts its own name before the message.
        DestroyAll(slot->objects);
        m_Slots.erase(asset);
        if (before) m_Slots.emplace(asset, before);
        Fail("{}: {}", LabelOf(asset).name, failure.what());
    }
    if (before) KeepSurvivors(before->objects, slot->objects);
    return FirstOfType(slot->objects, type);
}

void AssetStore::Make(int asset, Slot& slot, std::optional<Bytes> bytes) {
    const AssetKind* kind = AssetKinds::Find(LabelOf(asset).kind);
    if (!kind) Fail("its kind \"{}\" is unknown", LabelOf(asset).kind);
    Loading load(*this, asset, slot, bytes ? std::move(*bytes) : Read(asset));
    kind->load(load);
    // Reached only on success; after an exception the slot is discarded by Load.
    slot.isLoading = false;
}

void AssetStore::Clear(bool destroy) {
    // The map is emptied before anything is destroyed, so nothing that destruction sets off can
    // change the slots being walked.
    const auto slots = std::exchange(m_Slots, {});
    if (destroy)
        for (const auto& [asset, slot] : slots) DestroyAll(slot->objects);
}

Ref<Object> AssetStore::Resolve(int referrer, std::string_view reference, const Type& type) {
    if (reference.empty()) return nullptr;

    // A field that holds a component may name the template whose root has it.
    const bool wantsComponent = type.IsA(Reflect::ClassOf<Component>());
    const Type& assetType = wantsComponent ? Reflect::ClassOf<SceneObject>() : type;
    // A prefixed reference keeps its folders and bypasses Lookup, so overriding Lookup does not
    // affect it. Others lose their folders: "a/b/Hero.prefab" is looked up as "Hero.prefab".
    Ref<Object> object = reference.starts_with(kBuiltinPrefix)
                             ? BuiltinResources::Load(std::string(reference.substr(kBuiltinPrefix.size())), assetType)
                             : Lookup(referrer, AssetName::OfPath(reference), assetType);
    if (object && wantsComponent) object = object.As<SceneObject>()->GetComponent(type);
    if (!object) ReportDangling(referrer, fmt::format("there is no {} \"{}\"", type.name, reference));
    return object;
}

Ref<Object> AssetStore::Lookup(int, std::string_view name, const Type& type) {
    const Ref<Object> own = Load(name, type);
    return own ? own : BuiltinResources::Load(std::string(name), type);
}

void AssetStore::ReportDangling(int referrer, const std::string& problem) {
    Log::Error("{0}: {1}", LabelOf(referrer).name, problem);
}

} // namespace Engine
