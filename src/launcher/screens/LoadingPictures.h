#pragma once

#include "engine/scene/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

/// The pictures that the scripts have chosen for the loading screen. It keeps the account of their references in the
/// asset cache, each of which goes back exactly once.
class HOST_ONLY LoadingPictures : public Engine::Counted {
public:
    enum Slot { Title, CareerTitle, Background, CenterTitle, kSlotCount };

    /// Fills the slots one after another. A picture that cannot be loaded leaves its slot empty.
    Engine::Routine LoadSlots(std::string baseName);
    /// The slot's picture, if it is still in memory. It is kept there until Release.
    Ref<Engine::Sprite> Show(Slot slot);

    void ClearGroup();
    /// Appends those that can be loaded and are not in the group yet.
    Engine::Routine LoadGroup(std::vector<std::string> names);
    const std::vector<Ref<Engine::Sprite>>& group() const { return m_Group; }

    /// Gives back the group, the career title and the pictures that were shown. The slots remember theirs; one that was
    /// loaded for the next showing keeps its reference too.
    void Release();

private:
    struct Picture {
        std::string assetName;
        Ref<Engine::Sprite> sprite;
        bool isReferenced = false;
        bool isShown = false;

        void Release();
    };

    /// Hands over the sprite with one reference, or none when its load fails; nothing when no load can begin.
    static Engine::Routine Fetch(std::string assetName, Engine::Callback<void(Ref<Engine::Sprite>)> receive);
    void SetSprite(Slot slot, const std::string& assetName, const Ref<Engine::Sprite>& sprite);
    void AddHeadTailSprite(Ref<Engine::Sprite> sprite);

    std::array<Picture, kSlotCount> m_Slots;
    std::vector<Ref<Engine::Sprite>> m_Group;
};
