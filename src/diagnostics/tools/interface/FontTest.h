#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

/// A test rig for text materials: three columns of text rows, each row with random outline or underlay settings on a
/// copy of a source material, or with the interface toolkit's outline and shadow effects. Rows stack 20 units apart.
class FontTest : public Engine::Behaviour {
public:
    static constexpr float kRowSpacing = 20;

    /// Rows in each column.
    int oulineCount = 0;
    int underlayCount = 0;
    int mixCount = 0;
    STORED Ref<Engine::Transform> outlineTrans;
    STORED Ref<Engine::Transform> shadowTrans;
    STORED Ref<Engine::Transform> mixrans;
    /// Rows with a mesh text (the first two), and rows for the toolkit's effects.
    STORED Ref<Engine::SceneObject> template1;
    STORED Ref<Engine::SceneObject> template2;
    STORED Ref<Engine::SceneObject> template3;
    STORED Ref<Engine::Material> outline1;
    STORED Ref<Engine::Material> outline2;
    STORED Ref<Engine::Material> shadow1;
    STORED Ref<Engine::Material> shadow2;
    STORED Ref<Engine::Material> mix1;
    STORED Ref<Engine::Material> mix2;

    /// A row of `template1` when `isNew`, else of `template2`, with a copy of the column's first or second material.
    void AddOutline(bool isNew);
    void AddShadow(bool isNew);
    void AddMix(bool isNew);
    /// A row of `template3` with the toolkit's outline, a shadow, and two shadows.
    void AddDefault1();
    void AddDefault2();
    void AddDefault3();
    /// Empties a column at once.
    void Clear1();
    void Clear2();
    void Clear3();

private:
    /// A copy of the template as the next row of the column.
    static Ref<Engine::SceneObject> AddRow(const Ref<Engine::SceneObject>& from, const Ref<Engine::Transform>& column,
                                           int& count);
    static Ref<Engine::Material> WithOutline(const Ref<Engine::Material>& source, bool isNew);
    static void AddUnderlay(Engine::Material& material, bool isNew);
    static void SetFontMaterial(const Ref<Engine::SceneObject>& row, const Ref<Engine::Material>& material);
    static void Clear(const Ref<Engine::Transform>& column, int& count);
};
