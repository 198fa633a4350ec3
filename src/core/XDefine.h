#pragma once

/// The numbers of the layers "UI" and "UIHide", which scripts may overwrite.
class XDefine {
public:
    static int s_UILayer();
    static void set_s_UILayer(int layer);
    static int s_HideLayer();
    static void set_s_HideLayer(int layer);
};
