#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class Animator;
}
namespace AssetManagement {
class AssetInternalLoader;
}

namespace XGUI {

/// A cloud effect that covers the screen and reveals it again, loaded on first use. A cover without auto-hide reveals
/// by itself after `m_DurationTimeEx` seconds.
class XGUIAddCould : public Engine::Behaviour {
public:
    enum class EStatusType { NORMAM_TYPE = 0, CLOSE_TYPE = 1, OPEN_TYPE = 2 };

    /// Called once a cover has run its time: once with auto-hide, and every frame after that without it; also when the
    /// effect fails to load, in a later frame than the call that asked for the cover and whatever the load raised, so
    /// that a waiting caller goes on.
    Engine::Callback<void()> onProgressDone;

    const std::string& effName() const { return m_effName; }
    void set_effName(const std::string& name) { m_effName = name; }
    /// The animator state that covers.
    const std::string& startAnimStr() const { return m_startAnimStr; }
    void set_startAnimStr(const std::string& state) { m_startAnimStr = state; }
    /// The animator state that reveals.
    const std::string& endAnimStr() const { return m_endAnimStr; }
    void set_endAnimStr(const std::string& state) { m_endAnimStr = state; }

    /// Starts a cover, loading the effect first when it is not there yet; `value` is whether it reveals by itself.
    void ShowCloudEffAnim(bool value);
    /// Starts the reveal; nothing before the effect has loaded.
    void HideCloudEffAnim();

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine LoadEffect();
    void ShowEffect(const Ref<AssetManagement::AssetInternalLoader>& loader);
    void Cover();
    void FailLoad(const std::string& error);

    STORED std::string m_effName = "ui_yun_eff3.prefab";
    STORED std::string m_startAnimStr = "ui_yun_eff03";
    STORED std::string m_endAnimStr = "ui_yun_eff04";
    Ref<Engine::SceneObject> effObj;
    Ref<Engine::Animator> effAnim;
    Engine::RoutineHandle m_Routine;
    bool m_isPlaying = false;
    float m_currentTime = 0;
    STORED float m_DurationTime = 1.8f;
    STORED float m_DurationTimeEx = 10;
    bool m_isAutoHide = true;
    EStatusType m_statusType = EStatusType::NORMAM_TYPE;
};

} // namespace XGUI
