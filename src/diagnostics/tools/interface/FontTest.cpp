/*
 * Builds sample text rows on request and stacks them in three columns, so that material effects
 * and toolkit effects can be compared. An add method copies a template through AddRow, then gives
 * the row either its own altered material or effect components with random colours. The first two
 * columns and the mixed one each have a counter, which fixes the next row's place and must be
 * reset together with the column's rows.
 */
#include "diagnostics/tools/interface/FontTest.h"

#include "engine/base/Random.h"
#include "engine/ui/graphics/Shadow.h"
#include "ui/text/XMeshText.h"

using namespace Engine;

namespace {

constexpr int kDirections = 320;
constexpr float kThinnestUnderlay = 0.5f;
constexpr float kWidestUnderlay = 1;

// The three colour channels are random; alpha stays 1, so the effect is opaque.
Color RandomColour() {
    return {Random::value(), Random::value(), Random::value(), 1};
}

} // namespace

Ref<SceneObject> FontTest::AddRow(const Ref<SceneObject>& from, const Ref<Transform>& column, int& count) {
    const Ref<SceneObject> row = from->Instantiate(column);
    const Ref<Transform> rect = row->transform();
    rect->set_localScale(Vector3::one());
    rect->set_localPosition(Vector3::zero());
    // The counter is read before it is raised, so successive rows lie at 0, -20 and -40.
    rect->set_anchoredPosition({0, -kRowSpacing * float(count)});
    ++count;
    return row;
}

// Works on a new material, which leaves the source unchanged and lets rows differ in colour.
Ref<Material> FontTest::WithOutline(const Ref<Material>& source, bool isNew) {
    const auto material = New<Material>(source);
    material->EnableKeyword("OUTLINE_ON");
    material->SetColor("_OutlineColor", RandomColour());
    material->SetFloat("_OutlineWidth", 1);
    // Set only for the new variant, on top of the width that both variants get.
    if (isNew) material->SetFloat("_OutlineWidthEX", 1);
    return material;
}

// Changes the material it is given, so callers must pass a copy and not one of the source
// materials.
void FontTest::AddUnderlay(Material& material, bool isNew) {
    material.EnableKeyword("UNDERLAY_ON");
    material.SetColor("_UnderlayColor", RandomColour());
    // The old variant gets the keyword and a colour only; its other underlay values stay as the
    // source has them.
    if (!isNew) return;
    material.SetFloat("_UnderlayDirection", float(Random::RangeInt(0, kDirections)));
    material.SetFloat("_UnderlayWidth", Random::Range(kThinnestUnderlay, kWidestUnderlay));
}

void FontTest::SetFontMaterial(const Ref<SceneObject>& row, const Ref<Material>& material) {
    row->GetComponent<XGUI::XMeshText>()->set_fontMaterial(material);
}

void FontTest::AddOutline(bool isNew) {
    const Ref<SceneObject> row = AddRow(isNew ? template1 : template2, outlineTrans, oulineCount);
    SetFontMaterial(row, WithOutline(isNew ? outline1 : outline2, isNew));
}

void FontTest::AddShadow(bool isNew) {
    const Ref<SceneObject> row = AddRow(isNew ? template1 : template2, shadowTrans, underlayCount);
    const auto material = New<Material>(isNew ? shadow1 : shadow2);
    AddUnderlay(*material, isNew);
    SetFontMaterial(row, material);
}

void FontTest::AddMix(bool isNew) {
    const Ref<SceneObject> row = AddRow(isNew ? template1 : template2, mixrans, mixCount);
    // The same copy receives the outline and then the underlay, so both keywords are on in a
    // single material.
    const Ref<Material> material = WithOutline(isNew ? mix1 : mix2, isNew);
    AddUnderlay(*material, isNew);
    SetFontMaterial(row, material);
}

// Shares column and counter with AddOutline, so rows of both kinds continue one stack.
void FontTest::AddDefault1() {
    AddRow(template3, outlineTrans, oulineCount)->AddComponent<Outline>()->set_effectColor(RandomColour());
}

void FontTest::AddDefault2() {
    AddRow(template3, shadowTrans, underlayCount)->AddComponent<Shadow>()->set_effectColor(RandomColour());
}

void FontTest::AddDefault3() {
    const Ref<SceneObject> row = AddRow(template3, mixrans, mixCount);
    row->AddComponent<Shadow>()->set_effectColor(RandomColour());
    row->AddComponent<Shadow>()->set_effectColor(RandomColour());
}

void FontTest::Clear(const Ref<Transform>& column, int& count) {
    // Runs from the last child down because each one is gone at once: upwards, the remaining
    // children would shift and some would be skipped. It takes all children, so a template must
    // not be kept inside a column.
    for (int i = column->childCount(); i-- > 0;) column->GetChild(i)->sceneObject()->DestroyImmediate();
    count = 0;
}

void FontTest::Clear1() {
    Clear(outlineTrans, oulineCount);
}

void FontTest::Clear2() {
    Clear(shadowTrans, underlayCount);
}

void FontTest::Clear3() {
    Clear(mixrans, mixCount);
}
