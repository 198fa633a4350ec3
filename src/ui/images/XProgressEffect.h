#pragma once

#include "ui/images/XProgress.h"

namespace XGUI {

/// A progress bar whose head, a highlight, slides along with the value. The head's place goes by value / maximum and
/// ignores the minimum.
class XProgressEffect : public XProgress {
public:
    /// The bar's body, whose width at creation is the full length.
    STORED Ref<Engine::Transform> content;
    /// The head.
    STORED Ref<Engine::Transform> effect;

    /// A maximum of 0 becomes 1, also in `maxValue`.
    void setValue(float value) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Engine::Vector2 oriSize;
};

} // namespace XGUI
