#pragma once

#include "engine/ui/graphics/MeshEffect.h"

namespace Engine {
class Sprite;
}

/// Fades its graphic in or out in a shader, by real time. The material is the registry's shared one, so a play moves
/// the fade of every graphic that uses it.
class XImageFadeAnime : public Engine::MeshEffect {
public:
    STORED float duration = 0.5f;
    STORED float delay = 0;
    /// Whether the whole graphic also changes its opacity while the pattern passes over it.
    STORED bool blendAlpha = false;
    STORED std::string matName = "FadeAnimeViaTexture";
    Engine::Event<void()> onComplete;
    /// As VaildateSprite last found it.
    Ref<Engine::Sprite> sprite;

    /// These are false when the graphic or the material is missing.
    bool Play(bool fadeIn, bool WithCompleleCall);
    bool Play(float duration, float delay, bool fadeIn);
    /// Raises onComplete at the end, unless the component is disabled or played like this again by then.
    bool PlayWithCompleleCallBack(float duration, float delay, bool fadeIn);

    bool Vaildate();
    bool VaildateGraphic() const { return bool(graphic()); }
    /// Gives the graphic the fade material unless it has it.
    bool VaildateMaterial();
    bool VaildateSprite();

    /// Lays a second set of texture coordinates, from 0 to 1, over the graphic's first quad.
    void ModifyMesh(Engine::MeshBuilder& mesh) override;

protected:
    void OnDisable() override;

private:
    void AddTimer(float second);
    void ClearTimer();
    void OnComplete();

    int timer_id = -1;
};
