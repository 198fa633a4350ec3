#pragma once

#include "ui/images/XImage.h"

namespace XGUI {

/// An image that takes the registry's material for an effect when it starts.
class XImageEffect : public XImage {
public:
    enum class ImageEffectType {
        /// A flowing light.
        LiuGuang = 1,
    };

    void InitMaterial() { CheckMaterial(); }

protected:
    void OnStart() override;

private:
    void CheckMaterial();

    STORED ImageEffectType m_effectType = ImageEffectType::LiuGuang;
};

} // namespace XGUI
