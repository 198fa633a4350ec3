/*
 * Keeps a chosen index within a list of texts and opens a copy of the template to pick from.
 * Opening fills the copy, flips it if it hangs out of the canvas and puts a blocker behind it; an
 * item or the blocker then closes both. Index changes pass through `SetValueWithoutNotify`, which
 * also refreshes the caption.
 */
#include "engine/ui/controls/Dropdown.h"

#include "engine/base/Error.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/Raycaster.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/TextLabel.h"

namespace Engine {
namespace {

constexpr int kListSortingOrder = 30000;

// The sorting order lifts the object above its surroundings only with overriding on, and a canvas
// needs its own raycaster to be hit.
void BringToFront(SceneObject& object, int layer, int sortingOrder) {
    object.set_layer(layer);
    const Ref<Canvas> canvas = object.GetOrAddComponent<Canvas>();
    canvas->set_overrideSorting(true);
    canvas->set_sortingOrder(sortingOrder);
    object.GetOrAddComponent<Raycaster>();
}

} // namespace

void Dropdown::set_value(int index) {
    // Compared after clamping: with three options and value 2, setting 7 ends at 2 again and
    // raises nothing.
    const int before = m_Value;
    SetValueWithoutNotify(index);
    if (m_Value != before) onValueChanged(m_Value);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // No options must be handled first, as the upper bound would be -1, below the lower one.
    m_Value = m_Options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_Options.size()) - 1);
    if (m_CaptionText) m_CaptionText->set_text(m_Options.empty() ? std::string() : m_Options[m_Value]);
}

void Dropdown::set_options(std::vector<std::string> options) {
    // Closed first, since the items of an open list carry indices into the old options.
    Hide();
    m_Options = std::move(options);
    SetValueWithoutNotify(m_Value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    std::vector<std::string> all = m_Options;
    all.insert(all.end(), options.begin(), options.end());
    set_options(std::move(all));
}

void Dropdown::set_captionText(const Ref<TextLabel>& label) {
    m_CaptionText = label;
    SetValueWithoutNotify(m_Value);
}

void Dropdown::Show() {
    const Ref<Canvas> canvas = GetComponentInParent<Canvas>();
    if (!IsUsable() || isOpen() || !canvas) return;
    const Ref<Toggle> item = listTemplate ? listTemplate->GetComponentInChildren<Toggle>() : nullptr;
    // The item's parent becomes the content that is resized, so the item must lie below the
    // template and not be its root.
    if (!item || item->transform() == listTemplate)
        Fail("the drop-down \"{}\" needs a list template with a toggle below it", name());

    m_List = listTemplate->sceneObject()->Instantiate(listTemplate->parent());
    m_List->set_name("List");
    m_List->SetActive(true);
    BringToFront(*m_List, canvas->sceneObject()->layer(), kListSortingOrder);
    FillList(m_List->GetComponentInChildren<Toggle>());
    // Only after filling is the list's final height known. The blocker follows because it takes
    // its layer from the list.
    KeepListOnCanvas();
    AddBlocker();
}

void Dropdown::FillList(const Ref<Toggle>& item) {
    const Ref<Transform> list = m_List->transform();
    const Ref<Transform> content = item->transform()->parent();
    content->AddRect();
    // Measured before the content is resized, which could move or stretch the item.
    const Rect slot = RectGeometry::BoundsIn(content, item->transform());
    const float margin = std::max(content->rect().yMax() - slot.yMax(), 0.0f);
    // The gap above the item is repeated at the bottom. With a slot of 20, a margin of 5 and three
    // options the height is 70, and the items start at 5, 25 and 45.
    const float height = slot.height * float(m_Options.size()) + 2 * margin;

    item->sceneObject()->SetActive(false);
    for (int i = 0; i < std::ssize(m_Options); ++i) {
        const Ref<Toggle> copy = Engine::Instantiate(item, content);
        copy->set_name(fmt::format("Item {}", i));
        copy->transform()->SetInsetAndSizeFromParentEdge(RectEdge::Top, margin + slot.height * float(i), slot.height);
        copy->SetIsOnWithoutNotify(i == m_Value);
        // The flag is ignored on purpose: clicking the chosen item switches its toggle off, yet
        // still has to close the list.
        copy->onValueChanged.Add([self = Ref<Dropdown>(this), i](bool) { self->Choose(i); });
        copy->sceneObject()->SetActive(true);
        if (const Ref<TextLabel> label = copy->GetComponentInChildren<TextLabel>()) label->set_text(m_Options.at(i));
    }

    // A list of 150 shrinks to 70 if its options need no more. If they need 210 it stays at 150
    // and the content outgrows it. The content is sized last, as its anchors may follow the list.
    const float spare = content == list ? 0 : list->rect().height - height;
    if (spare > 0) list->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
    content->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

void Dropdown::KeepListOnCanvas() {
    const Ref<Canvas> root = GetComponentInParent<Canvas>()->rootCanvas();
    const Ref<Transform> list = m_List->transform();
    const bool hangsOut = RectGeometry::BoundsIn(root->transform(), list).yMin() < root->transform()->rect().yMin();
    if (!hangsOut || root->renderMode() == CanvasMode::World) return;
    const auto flipped = [](Vector2 unit, float y) { return Vector2(unit.x, 1 - y); };
    // Mirrors the list vertically about its parent. One hanging from the bottom edge, with anchors
    // at 0 and pivot at 1, then stands on the top edge. Minimum and maximum trade places to stay
    // in order.
    list->SetRect(flipped(list->anchorMin(), list->anchorMax().y), flipped(list->anchorMax(), list->anchorMin().y),
                  flipped(list->pivot(), list->pivot().y), Vector2::Scale(list->anchoredPosition(), {1, -1}),
                  list->sizeDelta());
}

void Dropdown::AddBlocker() {
    m_Blocker = SceneObject::Create("Blocker");
    m_Blocker->transform()->SetParent(GetComponentInParent<Canvas>()->rootCanvas()->transform(), false);
    m_Blocker->transform()->SetRect(Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, {}, {});
    BringToFront(*m_Blocker, m_List->layer(), kListSortingOrder - 1);
    // Only graphics are found by the raycast, so the blocker needs one even though it is
    // invisible.
    m_Blocker->AddComponent<Graphic>()->set_color(Color::clear());
    m_Blocker->AddComponent<Button>()->onClick.Add(this, &Dropdown::Hide);
}

void Dropdown::Hide() {
    // The members are emptied before anything is destroyed, so code that runs meanwhile sees a
    // closed list and a repeated call does nothing.
    for (const Ref<SceneObject>& object : {std::exchange(m_List, nullptr), std::exchange(m_Blocker, nullptr)}) {
        if (!object) continue;
        object->Destroy();
        object->SetActive(false);
    }
}

void Dropdown::Choose(int index) {
    // Closing comes first, so a handler of the change may replace the options or open the list
    // again.
    Hide();
    set_value(index);
}

void Dropdown::OnPointerClick(const Ref<PointerEvent>& event) {
    if (Accepts(event)) Show();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    // Stored values bypass the setters, so the index is clamped and the caption filled here.
    SetValueWithoutNotify(m_Value);
}

void Dropdown::OnDisable() {
    // The blocker hangs below the root canvas and would otherwise outlive the disabled control.
    Hide();
    Selectable::OnDisable();
}

} // namespace Engine
