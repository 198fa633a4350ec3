#pragma once

#include "ui/images/XImage.h"

namespace XGUI {

/// An image whose sprite is a sheet of frames that a shader plays. The images of one group share a material, so they
/// all follow the settings of the one that was set or enabled last, and each enabling restarts them.
class XImageSequence : public XImage {
public:
    /// Counts until the image has its material, which is at its start.
    STORED std::string groupName;

    /// Frames across and down the sheet, frames per second, and a factor for the brightness.
    void SetSeqData(int xcount, int ycount, int speed, float luminance);
    void InitMaterial();

protected:
    void OnEnable() override;
    void OnStart() override;

private:
    void CheckMaterial();
    void UpdateSeqMaterial();
    Ref<Engine::Material> GenNewMaterial() const;

    STORED int m_XCount = 4;
    STORED int m_YCount = 4;
    STORED float m_Luminance = 1;
    STORED int m_Speed = 15;
    Ref<Engine::Material> m_SeqMaterial;
};

} // namespace XGUI
