#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Image;
class Tween;
} // namespace Engine

namespace XGUI {

class XMeshText;

/// A progress bar whose value arrives in steps that play one after another, such as experience that fills the bar,
/// overflows into the next level and fills again. Depending on the play type a request shows at once, waits behind the
/// running animation or replaces it. A step whose maximum is 0 draws and labels an empty bar.
class XProgressSize : public Engine::Behaviour {
public:
    /// `Simple` resizes the bar image, `Filled` changes its fill amount.
    enum class ProgressType { Simple, Filled };
    /// `NONE` and `OVERFLOW` show at once, `WAIT_PRE_FINISH` queues behind the running animation, `COVER` drops the
    /// queue and the animation and then animates.
    enum class PlayType { NONE, WAIT_PRE_FINISH, COVER, OVERFLOW };
    enum class Direction { HORIZONTAL, VERTICAL, REDAIL360 };
    /// `Normal` writes a percentage, `Value` the value and the maximum.
    enum class LabeStyle { Normal, Value };

    /// One queued request.
    struct ProgressRenderer {
        /// (target, maximum, duration in seconds).
        Engine::Vector3 waitVer;
        /// Whether onProgressEnd announces the end of this step.
        bool isAction = false;

        ProgressRenderer() = default;
        ProgressRenderer(Engine::Vector3 Ver, bool action) : waitVer(Ver), isAction(action) {}
    };

    STORED Ref<Engine::Image> progress_img;
    STORED Ref<Engine::Image> bg_img;
    /// The highlight at the edge of the fill.
    STORED Ref<Engine::Image> eff_img;
    STORED Ref<XMeshText> label;
    /// Taken off the bar's size on each axis.
    STORED int interval = 0;
    STORED ProgressType m_progressType = ProgressType::Simple;
    /// Templates carry it; it has no effect.
    STORED bool useDoFill = false;
    STORED PlayType m_playType = PlayType::WAIT_PRE_FINISH;
    STORED Engine::Ease m_easeType = Engine::Ease::Linear;
    STORED Direction driction = Direction::HORIZONTAL;
    STORED LabeStyle labeStyle = LabeStyle::Value;
    /// "MAX" in place of a full bar's numbers.
    STORED bool showMaxText = true;
    /// On every animation step.
    Engine::Callback<void()> onProgress;
    /// Between queued steps, after one whose request asked for it.
    Engine::Callback<void()> onProgressEnd;
    /// When the queue has run empty.
    Engine::Callback<void()> onProgressDone;
    /// Animated values are floored; without it, and with `RoundTween`, rounded to one decimal.
    STORED bool FloorTween = true;
    STORED bool RoundTween = true;
    /// Ignores a request equal to the one before.
    STORED bool insepect = true;
    /// Moves the highlight by its local position, else by its anchored position.
    STORED bool isLocalPosition = true;

    /// The value shown; it returns to 0 after a full bar, ready for the next step.
    float curVal() const { return m_curVal; }
    /// The raw maximum of the last request.
    float maxVal() const { return m_maxVal; }

    /// The target is kept within 0 and the maximum; a maximum of 0 becomes 1.
    void SetValue(float tarVal, float maxVal, float duration, bool isAction);
    /// Shows the value at once. The duration is not used.
    void InitValue(float tarVal, float maxVal, float duration = 0);
    /// Lays the images out for the bar's direction and type, once.
    void InitUI();
    /// Pins the rectangle to its parent's top left, or with `full` stretches it over the parent.
    void InitAnchore(const Ref<Engine::Transform>& tRect, bool full);
    void DrawUI();
    /// A pattern in which {0} is the value and {1} the maximum, used from the next drawing on.
    void SetText(const std::string& str) { labStr = str; }
    /// Writes the label as DrawUI does, but with the plain text of the two numbers.
    void RefreshText();
    void CleanWait() { waitList.clear(); }
    /// Kills the running animation without completing it; the queue stays for the next request or completion.
    void StopAnim();
    /// The float's text, without exponent where a double can show it.
    static std::string ConvertFloatValue(float value);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void NextStep();
    void OnTweenValue(float value);
    void OnTweenComplete();
    void WriteLabel(bool asConverted);
    float Filled() const { return m_maxValue != 0 ? m_curVal / m_maxValue : 0; }

    float m_curVal = 0;
    float m_tarVal = 0;
    float m_maxVal = 0;
    float m_duration = 0;
    std::string labStr;
    /// The step now shown.
    STORED float m_maxValue = 100;
    STORED float m_value = 0;
    bool m_isAction = false;
    std::vector<ProgressRenderer> waitList;
    Engine::Vector2 osizeDelta;
    /// The highlight's local position at set-up, which is its place at a full bar.
    Engine::Vector3 effectPos;
    Ref<Engine::Transform> imgRect;
    Ref<Engine::Transform> content;
    Ref<Engine::Tween> m_Tween;
    bool validDraw = false;
    bool isProRun = false;
};

} // namespace XGUI
