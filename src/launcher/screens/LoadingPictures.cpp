#include "launcher/screens/LoadingPictures.h"

#include "assets/AssetUtility.h"
#include "engine/render/Sprite.h"

using namespace Engine;
using namespace AssetManagement;

namespace {

constexpr const char* kSlotSuffixes[] = {"_title.png", "_careertitle.png", ".png", "_centertitle.png"};

void GiveBack(const Ref<Sprite>& sprite) {
    if (sprite && AssetCache::ContainsRawObject(sprite)) AssetUtility::DestroyAsset(sprite, 0);
}

} // namespace

void LoadingPictures::Picture::Release() {
    isShown = false;
    if (std::exchange(isReferenced, false)) GiveBack(sprite);
}

Routine LoadingPictures::Fetch(std::string assetName, Callback<void(Ref<Sprite>)> receive) {
    if (AssetCache::ContainsRawObject(assetName)) {
        receive(AssetCache::GetRawObject<Sprite>(assetName));
    } else if (const Ref<AssetInternalLoader> loader = AssetUtility::LoadAsset<Sprite>(assetName)) {
        co_await loader;
        receive(loader->Error().empty() ? loader->GetRawObject<Sprite>() : nullptr);
    }
}

Routine LoadingPictures::LoadSlots(std::string baseName) {
    for (const Slot slot : {Title, CareerTitle, Background, CenterTitle}) {
        const std::string assetName = baseName + kSlotSuffixes[slot];
        const Routine fetch = Fetch(assetName, [self = Ref(this), slot, assetName](const Ref<Sprite>& sprite) {
            self->SetSprite(slot, assetName, sprite);
        });
        co_await fetch;
    }
}

void LoadingPictures::SetSprite(Slot slot, const std::string& assetName, const Ref<Sprite>& sprite) {
    m_Slots[slot].Release();
    m_Slots[slot] = {assetName, sprite, bool(sprite)};
}

Ref<Sprite> LoadingPictures::Show(Slot slot) {
    Picture& picture = m_Slots[slot];
    if (!picture.sprite) return nullptr;
    if (!picture.isReferenced && AssetCache::ContainsRawObject(picture.assetName)) {
        picture.sprite = AssetCache::GetRawObject<Sprite>(picture.assetName);
        picture.isReferenced = true;
    }
    picture.isShown = true;
    return picture.sprite;
}

void LoadingPictures::ClearGroup() {
    for (const Ref<Sprite>& sprite : std::exchange(m_Group, {})) GiveBack(sprite);
}

Routine LoadingPictures::LoadGroup(std::vector<std::string> names) {
    const Callback<void(Ref<Sprite>)> append(this, &LoadingPictures::AddHeadTailSprite);
    for (const std::string& name : names) co_await Fetch(name + ".png", append);
}

void LoadingPictures::AddHeadTailSprite(Ref<Sprite> sprite) {
    if (sprite && std::ranges::count(m_Group, sprite) == 0)
        m_Group.push_back(std::move(sprite));
    else
        GiveBack(sprite);
}

void LoadingPictures::Release() {
    for (Picture& picture : m_Slots)
        if (picture.isShown) picture.Release();
    m_Slots[CareerTitle].Release();
    ClearGroup();
}
