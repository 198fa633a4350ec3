#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Image;
class Tween;
} // namespace Engine

namespace XGUI {

class XMeshText;

enum class Direction { HORIZONTAL, VERTICAL };
/// `Normal` writes a percentage, `Value` the value over the maximum.
enum class ProgressLabStyle { Normal, Value };

/// A value between a minimum and a maximum, shown by the size of a mask rectangle, the fill of an image and a label.
/// Three sources write the value and do not know of each other: `setValue`, the per-frame run of `startProgress`, and
/// the tweens of `runProgress`. A bar whose range is empty shows and labels an empty bar.
class XProgress : public Engine::Behaviour {
public:
    STORED float maxValue = 0;
    STORED float minValue = 0;
    STORED Ref<XMeshText> label;
    /// Its fill amount follows the value; it may be any image.
    STORED Ref<Engine::Image> processImg;
    STORED Engine::Ease EaseType = Engine::Ease::Unset;
    /// On every step of a run or a tween.
    Engine::Callback<void()> onProgress;
    /// When a run or a tween ends.
    Engine::Callback<void()> onProgressEnd;
    STORED ProgressLabStyle style = ProgressLabStyle::Normal;
    /// The axis along which the mask grows.
    STORED Direction direction = Direction::HORIZONTAL;

    /// Kills the running tween without completing it; queued targets keep waiting for the next tween that completes.
    void StopAnim();
    /// Clamped to the range.
    virtual void setValue(float value);
    SCRIPT_METHOD float getValue() const { return _value; }
    SCRIPT_METHOD float getPercentage() const { return Fraction(); }
    /// Adds `step` to the value every frame until it reaches `value`. The run leaves the fill image alone, and sizes
    /// the mask along its width whatever `direction` says.
    void startProgress(float value, float step);
    /// Tweens the value to `value` in whole units over `duration` seconds, in place of a running tween.
    void runProgress(float value, float duration);
    /// Like runProgress when no tween runs; otherwise waits until the running tween completes.
    void runProgress2(float value, float duration);

    /// The component's own rectangle.
    PROPERTY Ref<Engine::Transform> Rect();
    /// The rectangle that grows with the value.
    Ref<Engine::Transform> MaskRect() const { return m_MaskRect; }
    void set_MaskRect(const Ref<Engine::Transform>& rect) { m_MaskRect = rect; }

protected:
    void OnUpdate() override;
    void OnDestroy() override;

    /// (value - minimum) / (maximum - minimum), or 0 when the range is empty.
    float Fraction() const { return FractionOf(_value); }
    float FractionOf(float value) const;
    /// Whether the range is empty or inverted, when runs and tweens do nothing.
    bool IsClosedRange(float value) const { return value <= minValue && value >= maxValue; }

    float _value = 0;

private:
    void WriteLabel(float fraction, bool inRun);
    void OnTweenValue(float value);
    void OnTweenComplete();

    bool _isStartProgress = false;
    float _arrivePercentage = 0;
    float _startProgressStep = 0;
    Ref<Engine::Tween> m_Tween;
    Ref<Engine::Transform> m_Rect;
    STORED SCRIPT_NAME("MaskRect") Ref<Engine::Transform> m_MaskRect;
    /// Pairs of (value, duration).
    std::vector<float> waitList;
    /// -1 before the first tween.
    float tarValue = -1;
};

} // namespace XGUI
