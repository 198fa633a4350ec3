/*
 * Both layer numbers are looked up by name when the shared record is built; from then on reads and
 * overwrites work on that one copy.
 */
#include "core/XDefine.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"

namespace {

struct LayerNumbers {
    int shown = Engine::Layers::Find("UI");
    int hidden = Engine::Layers::Find("UIHide");
};

Engine::GameStatic<LayerNumbers> s_Layers;

} // namespace

int XDefine::s_UILayer() {
    return s_Layers->shown;
}

void XDefine::set_s_UILayer(int layer) {
    s_Layers->shown = layer;
}

int XDefine::s_HideLayer() {
    return s_Layers->hidden;
}

void XDefine::set_s_HideLayer(int layer) {
    s_Layers->hidden = layer;
}
