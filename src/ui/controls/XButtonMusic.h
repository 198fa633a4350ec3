#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/Handlers.h"

namespace XGUI {

/// Gives the button on its object a click sound that depends on its state. Names are those of sound assets.
class XButtonMusic : public Engine::Behaviour, public Engine::PointerDownHandler, public Engine::PointerClickHandler {
public:
    /// When empty, the sound goes by the sprite that the button had at its creation.
    STORED std::string normalMusicName;
    /// For a greyed or disabled button; when empty, the error sound.
    STORED std::string grayMusicName;
    /// For a selected button without a group; when empty, the normal sound.
    STORED std::string cancelMusicName;
    STORED bool isEnable = true;

    /// Chooses the default sound again, by the present sprite.
    void DefaultMusic();
    void PlayMusic();
    void PlayMusic(const std::string& musicName);

    /// Silent, but taking the press is what lets an object without a control be clicked.
    void OnPointerDown(const Ref<Engine::PointerEvent>& /*event*/) override {}
    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;

private:
    void OnCreate() override { DefaultMusic(); }
    bool IsGray() const;
    bool IsCancelling() const;

    std::string defaultMusic;
};

/// Plays one of several sounds, picked at random, when its object is pressed.
class XButtonRandomMusic : public Engine::Behaviour, public Engine::PointerDownHandler {
public:
    STORED bool isEnable = true;
    STORED std::vector<std::string> AudiomusicName = {"ui_guanbi01.ogg", "ui_guanbi02.ogg", "ui_guanbi03.ogg"};

    void OnPointerDown(const Ref<Engine::PointerEvent>& event) override;
};

} // namespace XGUI
