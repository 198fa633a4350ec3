/*
 * Converts token text into engine markup plus records of its emoji and links, and uses those
 * records whenever the mesh is built. GetOutputText() works out vertex positions from the length
 * of the markup, so the records and m_Text must come from the same conversion. OnPopulateMesh()
 * then reads the finished vertices to place the emoji, box the links, add underlines and report
 * the emoji quads to the manager. Clicks are tested against the boxes of the last mesh build.
 */
#include "ui/text/XInlineText.h"

#include "core/ObjectPool.h"
#include "engine/base/Format.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/scene/Transform.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/events/EventDispatch.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/TextGenerator.h"
#include "ui/controls/XPassEvent.h"
#include "ui/text/XInlineManager.h"

#include <algorithm>

using namespace Engine;

namespace XGUI::EmojiText {

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";
/// Links of this kind are clickable but not underlined.
constexpr std::string_view kServerItemPrefix = "svrItem@";
/// Emoji sit this much below the placeholder, on the text's baseline.
constexpr float kEmojiDrop = 4;
/// The underline: its thickness as a share of the font size, and how far its lower edge lies below the link.
constexpr float kUnderlineThickness = 0.2f;
constexpr float kUnderlineDrop = 1.8f;

/// "&name#value&"; a token may hold line feeds.
const Pattern& _inputTagRegex() {
    // Both groups are lazy: the name ends at the first '#' and the value at the next '&', so a
    // value may itself hold a '#'. "&Sword#42#ff0000&" gives "Sword" and "42#ff0000".
    static const Pattern pattern("&(.+?)#(.+?)&", Pattern::DotMatchesNewline);
    return pattern;
}

} // namespace

Vector3 Utility::TransformPoint2World(const Ref<Transform>& transform, Vector3 point) {
    return transform->localToWorldMatrix().MultiplyPoint(point);
}

Vector3 Utility::TransformWorld2Point(const Ref<Transform>& transform, Vector3 point) {
    return transform->worldToLocalMatrix().MultiplyPoint(point);
}

void XInlineText::OnEnable() {
    Text::OnEnable();
    set_richText(true);
    set_alignByGeometry(true);
    if (!_inlineManager) _inlineManager = GetComponentInParent<XInlineManager>();
}

void XInlineText::OnStart() {
    if (!_inlineManager) _inlineManager = GetComponentInParent<XInlineManager>();
    // A text from the template is a token text too.
    if (_text.empty()) _text = m_Text;
    // Converts from the token text again, which also picks up emoji that an earlier set_text() had
    // to leave as typed because no manager was known yet.
    m_Text = GetOutputText(_text);
    SetVerticesDirty();
    SetLayoutDirty();
}

void XInlineText::set_text(const std::string& text) {
    if (text.empty()) {
        if (m_Text.empty()) return;
        // Emptied lines give their emoji and links back, so that none stays on screen where the text was.
        ReleaseRecords();
        m_Text.clear();
        SetVerticesDirty();
    } else if (text != _text) {
        m_Text = GetOutputText(text);
        SetVerticesDirty();
        SetLayoutDirty();
    }
    _text = text;
}

float XInlineText::preferredWidth() const {
    // A natural width of 320 in a rect 200 wide is reported as 200, or as 320 when horizontal
    // overflow is allowed; preferredHeight() treats the height alike.
    const float width = Text::preferredWidth();
    const float limit = transform()->sizeDelta().x;
    return width < limit || horizontalOverflow() == HorizontalOverflow::Overflow ? width : limit;
}

float XInlineText::preferredHeight() const {
    const float height = Text::preferredHeight();
    const float limit = transform()->sizeDelta().y;
    return height < limit || verticalOverflow() == VerticalOverflow::Overflow ? height : limit;
}

Ref<TextGenerator> XInlineText::cachedUnderlineTextGenerator() {
    if (!m_UnderlineTextCache) m_UnderlineTextCache = New<TextGenerator>();
    return m_UnderlineTextCache;
}

void XInlineText::ReleaseRecords() {
    for (Ref<SpriteTagInfo>& emoji : _spriteInfo) Pool<SpriteTagInfo>::Release(std::move(emoji));
    for (Ref<HrefInfo>& link : _listHrefInfos) Pool<HrefInfo>::Release(std::move(link));
    _spriteInfo.clear();
    _listHrefInfos.clear();
}

// The records of the current text are released before new ones are built, so the result belongs in
// m_Text, followed by a mesh rebuild.
std::string XInlineText::GetOutputText(const std::string& inputText) {
    const std::string input = Strings::Replace(inputText, " ", kNoBreakSpace);
    ReleaseRecords();
    if (input.empty()) return {};
    _textBuilder.clear();
    size_t copied = 0;
    const Ref<XInlineManager> manager = _inlineManager;
    for (const PatternMatch& token : _inputTagRegex().Matches(input)) {
        const std::string& name = token[1];
        const std::string& value = token[2];
        // A value that is a whole number means an emoji: "&Sword#42&" is looked up as tag "Sword"
        // in atlas 42, whereas the value of "&Sword#42#ff0000&" is no number and makes a link.
        if (const std::optional<int> atlasId = Strings::TryParseInt(value)) {
            const Ref<XInlineManager::TagGroups>* groups =
                manager ? manager->IndexSpriteInfo()->Find(*atlasId) : nullptr;
            const SpriteInforGroup* group = groups ? (*groups)->Find(name) : nullptr;
            // An emoji that the panel cannot draw is shown as typed.
            if (!group) continue;
            _textBuilder.append(input, copied, token.offset - copied);
            const int placeholder = Utf16::Length(_textBuilder);
            _textBuilder += fmt::format("<quad size={} width={} />", group->Size, group->Width);
            const Ref<SpriteTagInfo> emoji = Pool<SpriteTagInfo>::Get();
            // Four vertices are counted for each UTF-16 unit of the markup, tags included. "Hi
            // &smile#1&" has three units before the quad tag, so the emoji begins at vertex 12.
            emoji->Index = 4 * placeholder;
            emoji->Id = *atlasId;
            emoji->Tag = name;
            emoji->Size = {group->Size * group->Width, group->Size};
            emoji->UVs = group->ListSpriteInfor.front().Uv;
            _spriteInfo.push_back(emoji);
        } else {
            std::string id = value;
            std::string colour;
            if (const size_t hash = id.find('#'); hash != std::string::npos) {
                colour = id.substr(hash + 1, id.find('#', hash + 1) - hash - 1);
                id.resize(hash);
            }
            _textBuilder.append(input, copied, token.offset - copied);
            if (!colour.empty()) _textBuilder += Format("<color=#{0}>", colour);
            const int start = Utf16::Length(_textBuilder);
            _textBuilder += name;
            const int end = Utf16::Length(_textBuilder);
            if (!colour.empty()) _textBuilder += "</color>";
            const Ref<HrefInfo> link = Pool<HrefInfo>::Get();
            // For "&Sword#42#ff0000&" alone, the color tag takes 15 units, so start is 15 and end
            // is 20: vertices 60 to 79.
            link->StartIndex = 4 * start;
            link->EndIndex = 4 * end - 1;
            link->Name = name;
            link->Id = id;
            link->ColorStr = colour;
            // A pooled record may still hold the boxes of an earlier link, which could be clicked
            // before the next mesh build.
            link->Boxes.clear();
            _listHrefInfos.push_back(link);
        }
        // Moves on only for converted tokens. After the continue above, the skipped token still
        // lies beyond the copied part and goes out with the next append.
        copied = token.end();
    }
    _textBuilder.append(input, copied);
    return _textBuilder;
}

void XInlineText::OnPopulateMesh(MeshBuilder& mesh) {
    Text::OnPopulateMesh(mesh);
    // Taken before the underlines add quads, so that an emoji missing from the text's own mesh is
    // not matched to an underline's vertices. The order of the steps matters: link boxes must see
    // only text vertices, and the report needs the world corners that PlaceEmoji() sets.
    const int builtVertices = mesh.vertexCount();
    PlaceEmoji(mesh, builtVertices);
    FindLinkBoxes(mesh);
    DrawUnderlines(mesh);
    UpdateDrawSprite(builtVertices);
}

void XInlineText::PlaceEmoji(MeshBuilder& mesh, int builtVertices) {
    for (const Ref<SpriteTagInfo>& emoji : _spriteInfo) {
        // A mesh that was cut short may hold no quad for this emoji. Pos then keeps older values,
        // and UpdateDrawSprite() leaves such emoji out by the same test.
        if (emoji->Index + 4 > builtVertices) continue;
        for (int k = 0; k < 4; ++k) {
            Vertex corner = mesh.GetVertex(emoji->Index + k);
            corner.uv0 = {0, 0};
            corner.position.y -= kEmojiDrop;
            mesh.SetVertex(emoji->Index + k, corner);
            emoji->Pos[size_t(k)] = Utility::TransformPoint2World(transform(), corner.position);
        }
    }
}

void XInlineText::FindLinkBoxes(const MeshBuilder& mesh) {
    const int count = mesh.vertexCount();
    for (const Ref<HrefInfo>& link : _listHrefInfos) {
        link->Boxes.clear();
        if (link->StartIndex >= count) continue;
        Vector2 low = mesh.GetVertex(link->StartIndex).position.xy();
        Vector2 high = low;
        for (int i = link->StartIndex + 1; i < link->EndIndex && i < count; ++i) {
            const Vector2 point = mesh.GetVertex(i).position.xy();
            // A vertex left of the current box marks a line break: after a box from x 40 to 120, a
            // vertex at x 0 closes that box and starts a new one.
            if (point.x < low.x) {
                // The link goes on on the next line.
                link->Boxes.push_back(Rect::MinMax(low.x, low.y, high.x, high.y));
                low = high = point;
            } else {
                low = Vector2::Min(low, point);
                high = Vector2::Max(high, point);
            }
        }
        link->Boxes.push_back(Rect::MinMax(low.x, low.y, high.x, high.y));
    }
}

void XInlineText::DrawUnderlines(MeshBuilder& mesh) {
    if (_listHrefInfos.empty()) return;
    const Ref<TextGenerator> generator = cachedUnderlineTextGenerator();
    // The dash lends its texture coordinates and colour; its corners are replaced by those of the
    // underline, so the glyph is stretched over the link's width.
    generator->Populate("—", GetSettings());
    const Ref<MeshBuilder> dash = generator->mesh();
    if (dash->vertexCount() < 4) return;
    // At font size 20 the upper edge lies 20 * 0.2 - 1.8 = 2.2 above the bottom of the box and the
    // lower edge 1.8 below it, 4 units in all.
    const float top = float(fontSize()) * kUnderlineThickness - kUnderlineDrop;
    for (const Ref<HrefInfo>& link : _listHrefInfos) {
        if (link->Id.starts_with(kServerItemPrefix)) continue;
        Color linkColour;
        const bool coloured = !link->ColorStr.empty() && Color::TryParseHtml("#" + link->ColorStr, linkColour);
        for (const Rect& box : link->Boxes) {
            // A full mesh takes no further quad, whichever link it belongs to, hence the return.
            if (mesh.vertexCount() + 4 > MeshBuilder::kMaxVertices) return;
            const Vector2 corner = box.min();
            const std::array<Vector2, 4> corners = {corner + Vector2(0, top), corner + Vector2(box.width, top),
                                                    corner + Vector2(box.width, -kUnderlineDrop),
                                                    corner + Vector2(0, -kUnderlineDrop)};
            std::array<Vertex, 4> quad;
            for (size_t k = 0; k < 4; ++k) {
                quad[k] = dash->GetVertex(int(k));
                quad[k].position = {corners[k].x, corners[k].y, 0};
                if (coloured) quad[k].color = Color32(linkColour);
            }
            mesh.AddQuad(quad);
        }
    }
}

void XInlineText::UpdateDrawSprite(int builtVertices) {
    const Ref<XInlineManager> manager = _inlineManager;
    if (!manager) return;
    // Only emoji whose quad this mesh holds have a place to be drawn at.
    std::vector<int> ids;
    for (const Ref<SpriteTagInfo>& emoji : _spriteInfo)
        if (emoji->Index + 4 <= builtVertices && std::ranges::find(ids, emoji->Id) == ids.end())
            ids.push_back(emoji->Id);
    const Ref<XInlineText> self(this);
    for (const int id : ids) {
        const auto list = New<List<Ref<SpriteTagInfo>>>();
        for (const Ref<SpriteTagInfo>& emoji : _spriteInfo)
            if (emoji->Id == id && emoji->Index + 4 <= builtVertices) list->Add(emoji);
        manager->UpdateTextInfo(self, id, list);
    }
    // Atlases reported last time but not now are withdrawn: after 1 and 2, a mesh with 2 and 3
    // reports 2 and 3 and withdraws 1. An emptied text withdraws all of them this way.
    for (auto previous = _lastRenderIndexs.rbegin(); previous != _lastRenderIndexs.rend(); ++previous)
        if (std::ranges::find(ids, *previous) == ids.end()) manager->UpdateTextInfo(self, *previous, nullptr);
    _lastRenderIndexs = std::move(ids);
}

void XInlineText::OnPointerClick(const Ref<PointerEvent>& event) {
    Vector2 point;
    // The boxes are in local space, so the screen point is converted first. Returning right after
    // the call matters, since the listener may set a new text and so clear the list being walked.
    if (RectGeometry::ScreenPointToLocalPoint(transform(), event->position, event->pressEventCamera(), point))
        for (const Ref<HrefInfo>& link : _listHrefInfos)
            for (const Rect& box : link->Boxes)
                if (box.Contains(point)) return m_OnHrefClick(link->Id, link->Name);
    if (_isPassEvent) PassClick(event);
}

void XInlineText::PassClick(const Ref<PointerEvent>& event) {
    for (const PointerHit& hit : EventSystem::RaycastAll(event->position)) {
        const Ref<SceneObject> object = hit.sceneObject;
        // Skipping the object hit first keeps a second passing text beneath from sending the click
        // straight back to it. At most one object receives the click from here.
        if (!object || object == event->currentHit.sceneObject || object == sceneObject() ||
            object->GetComponent<XPassEvent>())
            continue;
        EventDispatch::Send(object, EventKind::PointerClick, event);
        return;
    }
}

void XInlineText::OnPointerDown(const Ref<PointerEvent>& /*event*/) {}

void XInlineText::OnPointerUp(const Ref<PointerEvent>& /*event*/) {}

} // namespace XGUI::EmojiText
