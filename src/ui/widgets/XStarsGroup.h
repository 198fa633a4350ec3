#pragma once

#include "engine/scene/Behaviour.h"
#include "ui/RectTransformArrays.h"

namespace XGUI {

/// Lays out a star rating: entry n - 1 of `points` holds the markers for n stars, whose anchored positions and
/// rotations the stars copy. Without a placement for the number, the empty background shows instead.
class XStarsGroup : public Engine::Behaviour {
public:
    int starNum() const { return m_StarNum; }
    /// Lays the stars out again.
    void set_starNum(int count);

    /// Shows `num` stars, taking idle ones before making new ones.
    void Refersh(int num);
    /// Puts every shown star back among the idle ones.
    void Clear();

protected:
    void OnStart() override;

private:
    /// One star.
    STORED SCRIPT_NAME("template") Ref<Engine::SceneObject> m_Template;
    STORED Ref<Engine::SceneObject> emptyBg;
    STORED std::vector<RectTransformArrays> points;
    STORED int m_StarNum = 0;
    std::vector<Ref<Engine::SceneObject>> objPools;
    std::vector<Ref<Engine::SceneObject>> items;
};

} // namespace XGUI
