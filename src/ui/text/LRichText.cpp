/*
 * Turns markup into a block of child labels and image boxes, wrapped to a maximum width. Parsing
 * cuts the string into tags and plain text and queues an element for each tag it can use;
 * insertElement fills the same queue by hand. reloadData empties the queue into layout records,
 * one per character or box, and formatRenderers breaks, groups, merges and aligns them before
 * pooled child objects are set up. Each pass first takes back the children of the last one. Clicks
 * are answered from a map of object ids that the placing step fills.
 */
#include "ui/text/LRichText.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/layout/SizeFitter.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "ui/images/GradientEffect.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace Engine;
using namespace Engine::Strings;

namespace XGUI {

namespace {

/// The height of a row while lines are broken; alignment puts in the real heights.
constexpr int kRowStep = 27;
/// The width that a line break takes on its line.
constexpr int kLineBreakWidth = 10;
constexpr float kDefaultBoxSize = 30;
constexpr float kDefaultFramesPerSecond = 15;

// These values must equal the type numbers that the LRichElement constructors set, since
// reloadData casts by them.
enum RecordType { kText = 0, kImage = 1, kAnim = 2, kLineBreak = 3 };

using Attributes = Map<std::string, std::string>;

std::string Attribute(const Attributes& attributes, const std::string& key, const std::string& fallback = {}) {
    const std::string* value = attributes.Find(key);
    return value ? *value : fallback;
}

// Three results: a missing key counts as false, true and false are read in any case, and other
// text gives none, which makes HandleTag drop the tag.
std::optional<bool> BoolAttribute(const Attributes& attributes, const std::string& key) {
    const std::string value = Attribute(attributes, key, "false");
    if (EqualsIgnoreCase(value, "true")) return true;
    if (EqualsIgnoreCase(value, "false")) return false;
    return std::nullopt;
}

// The fallback stands in for a missing key only; a value that is there but cannot be parsed gives
// none.
std::optional<float> FloatAttribute(const Attributes& attributes, const std::string& key, float fallback) {
    const std::string* value = attributes.Find(key);
    return value ? TryParseFloat(*value) : fallback;
}

} // namespace

// Lays out at once, also when the text is the same as before. Elements queued earlier through
// insertElement and not yet laid out come before the new text.
void LRichText::set_text(const std::string& value) {
    m_Text = value;
    parseRichDefaultString(value);
}

Ref<Transform> LRichText::rectTransform() {
    if (!m_RectTransform) m_RectTransform = transform();
    return m_RectTransform;
}

// ---- Markup ----

std::vector<LRichText::Segment> LRichText::CutSegments(const std::string& content, int startIndex) {
    // Plain text and tag bodies alternate, starting and ending with plain text: "ab<img
    // path=x/>cd" gives "ab", "img path=x" and "cd". Plain pieces may be empty, which does no harm
    // because a text without characters makes no records.
    std::vector<Segment> segments;
    // startIndex counts UTF-16 units while the string is UTF-8, so it is converted to a byte
    // offset first.
    size_t position = Utf16::ByteOffset(content, std::max(startIndex, 0));
    while (true) {
        const size_t open = content.find('<', position);
        if (open == std::string::npos) break;
        segments.push_back({content.substr(position, open - position), true});
        const size_t close = content.find("/>", open);
        // An opening bracket without a closing "/>" ends the search, and everything from the
        // bracket on becomes plain text.
        if (close == std::string::npos) {
            position = open;
            break;
        }
        segments.push_back({content.substr(open + 1, close - open - 1), false});
        position = close + 2;
    }
    segments.push_back({content.substr(std::min(position, content.size())), true});
    return segments;
}

// Appends to the list without clearing it. Plain text is wrapped as the body of a lab tag, so that
// the list holds tag bodies throughout.
void LRichText::executeParseRichElem(const Ref<List<std::string>>& result, const std::string& content, int startIndex) {
    for (const Segment& segment : CutSegments(content, startIndex))
        result->Add(segment.plainText ? "lab txt=\"" + segment.body + "\"" : segment.body);
}

// Splits at separators outside double quotes and leaves the quotes in the pieces. Two separators
// in a row give an empty piece, but an empty piece at the end is dropped, so "a=" yields just "a".
std::vector<std::string> LRichText::SaftSplite(const std::string& content, char separater) {
    std::vector<std::string> pieces;
    std::string piece;
    bool quoted = false;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        // A quote after a backslash does not open or close a quoted part; the backslash stays in
        // the piece.
        if (c == '"' && (i == 0 || content[i - 1] != '\\')) quoted = !quoted;
        if (c == separater && !quoted) {
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

void LRichText::ParseTag(const std::string& body, const TagHandler& handleFunc) {
    // The name ends at the first space, so a tag without attributes still needs one: "newline " is
    // accepted, "newline" is not.
    const size_t space = body.find(' ');
    if (space == std::string::npos) {
        Log::Warning("rich text: the tag <{0}/> is left out, it needs a space after its name", body);
        return;
    }
    const auto attributes = New<Attributes>();
    for (const std::string& piece : SaftSplite(body.substr(space + 1), ' ')) {
        const std::vector<std::string> parts = SaftSplite(piece, '=');
        // One bad piece drops the whole tag, because the handler is called only after the loop. An
        // empty piece from a double space counts as bad, and so does a key with nothing after its
        // equals sign; an empty value has to be written as two quotes.
        if (parts.size() < 2) {
            Log::Warning("rich text: the tag <{0}/> is left out, \"{1}\" is not key=value", body, piece);
            return;
        }
        std::string value = Trim(parts[1]);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            // All quotes at both ends are stripped, not just one pair; a value made of quotes
            // alone becomes empty.
            const size_t first = value.find_first_not_of('"');
            value = first == std::string::npos ? "" : value.substr(first, value.find_last_not_of('"') - first + 1);
        }
        attributes->Set(Trim(parts[0]), value);
    }
    handleFunc(body.substr(0, space), attributes);
}

// Calls the handler synchronously, in the order of the markup, which therefore becomes the order
// of the layout.
void LRichText::parseRichElemString(const std::string& content, const TagHandler& handleFunc) {
    for (const Segment& segment : CutSegments(content, 0)) {
        if (segment.plainText) {
            // The text as it stands: wrapped in quotes and split again, quotes of its own would cut it apart.
            const auto attributes = New<Attributes>();
            attributes->Set("txt", segment.body);
            handleFunc("lab", attributes);
        } else {
            ParseTag(segment.body, handleFunc);
        }
    }
}

// Leading # signs are skipped and the letters g to z dropped; what is left must be three or six
// hex digits, otherwise the colour is white. Alpha is 1 in every case, and eight digits with an
// alpha part also give white.
Color LRichText::StringToColor(const std::string& color) {
    std::string digits;
    bool leading = true;
    for (const char c : color) {
        if (leading && c == '#') continue;
        leading = false;
        const char lower = char(std::tolower(static_cast<unsigned char>(c)));
        if (lower < 'g' || lower > 'z') digits += lower;
    }
    // The short form doubles each digit: "#f80" becomes "ff8800", that is 1, 136/255 and 0.
    if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdef") != std::string::npos) return Color::white();
    const auto channel = [&](int index) { return float(std::stoi(digits.substr(index * 2, 2), nullptr, 16)) / 255; };
    return {channel(0), channel(1), channel(2), 1};
}

// Wider than its name: true for any text with a non-ASCII byte, but also for plain ASCII letters
// and digits and for an empty string. For a single character it is false for ASCII punctuation and
// the space, which is what BreakLines relies on.
bool LRichText::isChinese(const std::string& text) {
    static const Pattern lettersAndDigits("^[a-zA-Z0-9]*$");
    return std::ranges::any_of(text, [](char c) { return static_cast<unsigned char>(c) > 127; }) ||
           lettersAndDigits.IsMatch(text);
}

void LRichText::parseRichDefaultString(const std::string& content, const TagHandler& specHandleFunc) {
    // The handler holds a reference to this object, so the object stays alive while a caller's own
    // tag handler runs.
    const Ref<LRichText> self(this);
    parseRichElemString(content, [self, specHandleFunc](const std::string& name, const Ref<Attributes>& attributes) {
        self->HandleTag(name, *attributes, specHandleFunc);
    });
    reloadData();
}

void LRichText::HandleTag(const std::string& tagName, const Attributes& attributes, const TagHandler& specHandleFunc) {
    const auto bad = [&](const std::string& what) {
        Log::Warning("rich text {0}: the tag {1} is left out, {2}", sceneObject()->name(), tagName, what);
    };
    if (tagName == "lab") {
        // A missing size takes the default, while a size that is present but unreadable leaves the
        // option empty and drops the tag below.
        const std::optional<int> size = attributes.ContainsKey("size") ? TryParseInt(Attribute(attributes, "size"))
                                                                       : std::optional<int>(defaultLabSize);
        const std::optional<bool> underline = BoolAttribute(attributes, "isUnderLine");
        const std::optional<bool> outline = BoolAttribute(attributes, "isOutLine");
        const std::optional<bool> gradient = BoolAttribute(attributes, "isGradient");
        if (!size || !underline || !outline || !gradient) return bad("a size or a flag cannot be read");
        _richElements.push_back(New<LRichElementText>(Attribute(attributes, "txt"), *size, *underline, *outline,
                                                      *gradient, Attribute(attributes, "data"),
                                                      StringToColor(Attribute(attributes, "color", defaultLabColor)),
                                                      StringToColor(Attribute(attributes, "outLineColor", "#000000")),
                                                      StringToColor(Attribute(attributes, "topColor", "#000000")),
                                                      StringToColor(Attribute(attributes, "bottomColor", "#000000"))));
    } else if (tagName == "img" || tagName == "anim") {
        const std::optional<float> width = FloatAttribute(attributes, "customWidth", kDefaultBoxSize);
        const std::optional<float> height = FloatAttribute(attributes, "customHeight", kDefaultBoxSize);
        const std::optional<float> fps = FloatAttribute(attributes, "fps", kDefaultFramesPerSecond);
        // fps is checked for both kinds, so an unreadable fps also drops an img tag, which has no
        // other use for it.
        if (!width || !height || !fps) return bad("a number cannot be read");
        const std::string path = Attribute(attributes, "path");
        const std::string data = Attribute(attributes, "data");
        if (tagName == "img") {
            _richElements.push_back(New<LRichElementImage>(path, data, *width, *height));
        } else {
            if (!attributes.ContainsKey("path")) return bad("it has no path");
            _richElements.push_back(New<LRichElementAnim>(path, *fps, data, *width, *height));
        }
    } else if (tagName == "newline") {
        _richElements.push_back(New<LRichElementNewline>());
    } else if (specHandleFunc) {
        specHandleFunc(tagName, New<Attributes>(attributes));
    }
}

// The insertElement overloads only queue a piece. Nothing is shown until reloadData runs, which
// set_text also causes through its parsing.
void LRichText::insertElement(const std::string& txt, int fontSize, bool isUnderLine, bool isOutLine, bool isGradient,
                              const std::string& data, Color color, Color outLineColor, Color topColor,
                              Color bottomColor) {
    _richElements.push_back(New<LRichElementText>(txt, fontSize, isUnderLine, isOutLine, isGradient, data, color,
                                                  outLineColor, topColor, bottomColor));
}

void LRichText::insertElement(const std::string& path, float fp, const std::string& data, float customWidth,
                              float customHeight) {
    _richElements.push_back(New<LRichElementAnim>(path, fp, data, customWidth, customHeight));
}

void LRichText::insertElement(const std::string& path, const std::string& data, float customWidth, float customHeight) {
    _richElements.push_back(New<LRichElementImage>(path, data, customWidth, customHeight));
}

// The number is ignored; it just selects the overload that queues a line break.
void LRichText::insertElement(int /*newline*/) {
    _richElements.push_back(New<LRichElementNewline>());
}

// ---- Layout ----

void LRichText::reloadData() {
    // Rebuilds everything from the queue and uses the queue up, so a second call with nothing
    // newly queued leaves the rich text empty.
    removeAllElements();
    // With the pivot in the upper-left corner, child positions run right from 0 and down into
    // negative y, as BreakLines computes them, and a change of size leaves that corner in place.
    rectTransform()->set_pivot({0, 1});
    for (const Ref<LRichElement>& element : _richElements) {
        LRenderElement record;
        record.type = element->type;
        record.data = element->data;
        switch (element->type) {
        // The continue belongs to the loop: the text has added its own records, so the shared
        // push_back below must be skipped.
        case kText: AddTextRecords(static_cast<const LRichElementText&>(*element)); continue;
        case kImage: {
            const auto& image = static_cast<const LRichElementImage&>(*element);
            record.width = Math::ToInt(image.customWidth);
            record.height = Math::ToInt(image.customHeight);
            record.path = image.path;
            break;
        }
        case kAnim: {
            const auto& anim = static_cast<const LRichElementAnim&>(*element);
            record.width = Math::ToInt(anim.customWidth);
            record.height = Math::ToInt(anim.customHeight);
            record.path = anim.path;
            record.fs = anim.fs;
            break;
        }
        default:
            record.data.clear();
            record.isNewLine = true;
            break;
        }
        _elemRenderArr.push_back(record);
    }
    _richElements.clear();
    formatRenderers();
}

// Makes one record for each UTF-16 unit, measured on its own, so a line can be broken between any
// two of them; MergeRuns joins them again later.
void LRichText::AddTextRecords(const LRichElementText& element) {
    if (!_fontGen) _fontGen = New<TextGenerator>();
    for (const char16_t unit : Utf16::FromUtf8(element.txt)) {
        // The settings are kept between calls and rebuilt when the font size differs, not for each
        // character.
        if (!_hasFontSetting || element.fontSize != _lastFontSize) {
            _fontSetting = {};
            _fontSetting.font = font;
            _fontSetting.fontSize = element.fontSize;
            _fontSetting.lineSpacing = 0;
            _fontSetting.horizontalOverflow = HorizontalOverflow::Overflow;
            _fontSetting.verticalOverflow = VerticalOverflow::Overflow;
            _hasFontSetting = true;
            _lastFontSize = element.fontSize;
        }
        LRenderElement record;
        record.strChar = Utf16::ToUtf8(std::u16string_view(&unit, 1));
        record.width = Math::ToInt(_fontGen->GetPreferredWidth(record.strChar, _fontSetting));
        record.height = Math::ToInt(_fontGen->GetPreferredHeight(record.strChar, _fontSetting));
        record.font = font;
        record.fontSize = element.fontSize;
        record.color = element.color;
        record.data = element.data;
        record.isOutLine = element.isOutLine;
        record.isUnderLine = element.isUnderLine;
        record.outLineColor = element.outLineColor;
        record.isGradient = element.isGradient;
        record.topColor = element.topColor;
        record.bottomColor = element.bottomColor;
        _elemRenderArr.push_back(record);
    }
}

// Hides all pooled children and makes them available again. The data map is cleared with them
// because the same objects will carry other pieces, and their old click answers must not survive.
void LRichText::removeAllElements() {
    for (auto* pool : {&_cacheLabElements, &_cacheImgElements, &_cacheFramAnimElements}) {
        // An object that someone destroyed leaves its pool.
        std::erase_if(pool->entries, [](const Ref<LRichCacheElement>& entry) { return !entry->node; });
        pool->next = 0;
        for (const Ref<LRichCacheElement>& entry : pool->entries) {
            entry->isUse = false;
            entry->node->SetActive(false);
        }
    }
    _elemRenderArr.clear();
    _objectDataMap.clear();
}

// The order matters. GroupLines finds rows by the evenly spaced y that BreakLines gave, so it must
// run before AlignLines shifts them, and objects are made last, from merged runs in their final
// places.
void LRichText::formatRenderers() {
    BreakLines();
    std::vector<RowRecords> lines = GroupLines();
    for (RowRecords& line : lines) line = MergeRuns(line);
    AlignLines(lines);
    PlaceObjects(lines);
}

// Gives each record a position in rows of 27 units, the first at y -27, the second at -54. A piece
// that ends exactly at maxLineWidth still fits: at x 90 with a limit of 100, a width of 10 stays
// and 11 wraps.
void LRichText::BreakLines() {
    int row = 1;
    int x = 0;
    const auto wrap = [&](LRenderElement& record) {
        record.pos = {0, float(-kRowStep * (row + 1))};
        ++row;
        x = record.width;
    };
    for (size_t i = 0; i < _elemRenderArr.size(); ++i) {
        LRenderElement& record = _elemRenderArr[i];
        if (record.type == kLineBreak) {
            record.width = kLineBreakWidth;
            record.height = kRowStep;
            wrap(record);
            // The break is itself the first record of the new line, so an otherwise empty line
            // keeps a height. Going back to 0 lets the next piece start at the left edge, over the
            // break, which draws nothing.
            x = 0;
        } else if (x + record.width <= maxLineWidth) {
            record.pos = {float(x), float(-kRowStep * row)};
            // Boxes, spaces, letters, digits and non-ASCII characters move to the next line alone,
            // so a word may be cut between two letters.
            x += record.width;
        } else if (record.type != kText || isChinese(record.strChar) || record.strChar == " ") {
            wrap(record);
        } else {
            // Punctuation takes the word before it along, from the last space of its line.
            const float lineY = i > 0 ? _elemRenderArr[i - 1].pos.y : 0;
            size_t space = 0;
            for (size_t k = i; k-- > 0;)
                if (_elemRenderArr[k].strChar == " " && _elemRenderArr[k].pos.y == lineY) {
                    space = k;
                    break;
                }
            // Zero means that the line has no space, or that its space is the very first record;
            // then the punctuation wraps alone.
            if (space == 0) {
                wrap(record);
                continue;
            }
            ++row;
            x = 0;
            // Everything after the space is placed anew. In "ab cd," with no room for the comma,
            // the space has index 2, and records 3 to 5, "cd,", start the next row at x 0.
            for (size_t k = space + 1; k <= i; ++k) {
                _elemRenderArr[k].pos = {float(x), float(-kRowStep * row)};
                x += _elemRenderArr[k].width;
            }
        }
    }
}

// The map sorts by falling y, so the top row at -27 comes before -54. Records keep their order
// within a row, which runs from left to right.
std::vector<LRichText::RowRecords> LRichText::GroupLines() const {
    std::map<int, RowRecords, std::greater<>> byY;
    for (const LRenderElement& record : _elemRenderArr) byY[Math::ToInt(record.pos.y)].push_back(record);
    std::vector<RowRecords> lines;
    for (auto& [y, line] : byY) lines.push_back(std::move(line));
    return lines;
}

// Joins neighbouring characters of one style so that they need a single label. A run keeps the
// position and height of its first character and adds up the widths: "a" of 8 and "b" of 9 become
// "ab" of 17. Any other kind of record ends the run and stays separate.
LRichText::RowRecords LRichText::MergeRuns(const RowRecords& line) {
    RowRecords merged;
    std::optional<LRenderElement> run;
    const auto emit = [&] {
        if (run) merged.push_back(*run);
        run.reset();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const LRenderElement& record = line[i];
        const LRenderElement& previous = i == 0 ? record : line[i - 1];
        if (record.type != kText) {
            emit();
            merged.push_back(record);
        } else if (run && previous.type == kText && previous.isSameStyle(record)) {
            run->strChar += record.strChar;
            run->width += record.width;
        } else {
            emit();
            run = record.Clone();
        }
    }
    // The last run has no record after it to close it.
    emit();
    return merged;
}

void LRichText::AlignLines(std::vector<RowRecords>& lines) {
    int dy = 0;
    m_RealLineHeight = 0;
    for (RowRecords& line : lines) {
        // verticalSpace is the least height of a line; taller pieces raise it.
        int height = verticalSpace;
        int width = 0;
        for (const LRenderElement& record : line) {
            height = std::max(height, record.height);
            width += record.width;
        }
        m_RealLineHeight += height;
        // dy collects the difference between real heights and the 27 units per row assumed so far.
        // Lines of 30 and 40 give dy 3 and then 16, so their y becomes -27 - 3 = -30 and -54 - 16
        // = -70, the sum of the heights. All pieces of a line share this lower edge.
        dy += height - kRowStep;
        // Whole-number halves: a line of 101 in a limit of 300 moves right by 99. The width of a
        // leading line break counts here too.
        const int dx = alignType == RichAlignType::DESIGN_CENTER ? (maxLineWidth - width) / 2 : 0;
        for (LRenderElement& record : line) {
            record.pos = {record.pos.x + float(dx), record.pos.y - float(dy)};
            m_RealLineHeight = std::max(m_RealLineHeight, Math::ToInt(std::abs(record.pos.y)));
        }
    }
}

// Makes one child per record and sizes the rich text to the result. The width is the widest line
// as the finished labels and images report it, not the sum of the character widths, so a label
// must be filled before it is measured.
void LRichText::PlaceObjects(const std::vector<RowRecords>& lines) {
    m_RealLineWidth = 0;
    for (const RowRecords& line : lines) {
        int placedWidth = 0;
        for (const LRenderElement& record : line) {
            Ref<SceneObject> node;
            switch (record.type) {
            case kText:
                node = getCacheLabel();
                makeLabel(node, record);
                placedWidth += Math::ToInt(node->GetComponent<Text>()->preferredWidth());
                break;
            case kImage:
                node = getCacheImage(true);
                makeImage(node, record);
                placedWidth += Math::ToInt(node->GetComponent<Image>()->preferredWidth());
                break;
            case kAnim:
                node = getCacheFramAnim();
                makeFramAnim(node, record);
                placedWidth += record.width;
                break;
            // A line break has done its work in the layout and gets no object; the continue also
            // skips Place.
            default: continue;
            }
            Place(node, record.pos, record.data);
        }
        m_RealLineWidth = std::max(m_RealLineWidth, placedWidth);
    }
    rectTransform()->SetSizeWithCurrentAnchors(RectAxis::Horizontal, float(m_RealLineWidth));
    rectTransform()->SetSizeWithCurrentAnchors(RectAxis::Vertical, float(m_RealLineHeight));
}

// The position can be used as it is because the parent's pivot is its upper-left corner and the
// child's is its lower-left. The data is stored even when empty; OnPointerClick sorts that out.
void LRichText::Place(const Ref<SceneObject>& node, Vector2 position, const std::string& data) {
    node->SetActive(true);
    node->transform()->SetParent(rectTransform(), false);
    node->transform()->set_localPosition({position.x, position.y, 0});
    node->transform()->set_localScale(Vector3::one());
    _objectDataMap[node->instanceId()] = data;
}

// ---- Pooled objects ----

Ref<SceneObject> LRichText::Take(Pool& pool, bool image) {
    while (pool.next < pool.entries.size()) {
        const Ref<LRichCacheElement>& entry = pool.entries[pool.next++];
        if (!entry->isUse && entry->node) {
            entry->isUse = true;
            return entry->node;
        }
    }
    const Ref<SceneObject> node = SceneObject::Create(image ? "RichImage" : "RichLabel");
    node->transform()->SetParent(rectTransform(), false);
    if (image) {
        node->AddComponent<Image>();
    } else {
        node->AddComponent<Text>()->set_richText(false);
    }
    const Ref<SizeFitter> fitter = node->AddComponent<SizeFitter>();
    fitter->set_horizontalFit(FitMode::PreferredSize);
    fitter->set_verticalFit(FitMode::PreferredSize);
    // Lower-left pivot and upper-left anchors match the meaning of a record's pos; PlaceObjects
    // relies on both.
    node->transform()->set_pivot({0, 0});
    node->transform()->set_anchorMin({0, 1});
    node->transform()->set_anchorMax({0, 1});
    const auto entry = New<LRichCacheElement>(node);
    entry->isUse = true;
    pool.entries.push_back(entry);
    // The new entry is already in use, so the index moves past it.
    pool.next = pool.entries.size();
    return node;
}

Ref<SceneObject> LRichText::getCacheLabel() {
    return Take(_cacheLabElements, false);
}

// Underlines and image boxes share this pool, so the fitter is set on every request. It must be
// off for an underline, whose size is written by hand and would otherwise be replaced by the
// preferred size.
Ref<SceneObject> LRichText::getCacheImage(bool isFitSize) {
    const Ref<SceneObject> node = Take(_cacheImgElements, true);
    node->GetComponent<SizeFitter>()->set_enabled(isFitSize);
    return node;
}

// Animations get the same kind of object as images, but from a pool of their own.
Ref<SceneObject> LRichText::getCacheFramAnim() {
    return Take(_cacheFramAnimElements, true);
}

// Sets every property that may differ between uses, since a pooled label still carries those of
// its last piece. Text, font and size must be set before the underline reads the preferred width.
void LRichText::makeLabel(const Ref<SceneObject>& lab, const LRenderElement& elem) {
    const Ref<Text> label = lab->GetComponent<Text>();
    label->set_text(elem.strChar);
    label->set_font(elem.font);
    label->set_fontSize(elem.fontSize);
    label->set_fontStyle(FontStyle::Normal);
    label->set_color(elem.color);
    label->set_lineSpacing(0);
    label->set_raycastTarget(raycastTarget);
    label->set_horizontalOverflow(HorizontalOverflow::Overflow);
    label->set_verticalOverflow(VerticalOverflow::Overflow);

    if (elem.isGradient) {
        const Ref<GradientEffect> gradient = lab->GetOrAddComponent<GradientEffect>();
        gradient->set_topColor(elem.topColor);
        gradient->set_bottomColor(elem.bottomColor);
    } else if (const Ref<GradientEffect> gradient = lab->GetComponent<GradientEffect>()) {
        // An effect left from an earlier use would colour this text too, so it is removed when the
        // style lacks it; the outline below is treated likewise.
        gradient->DestroyImmediate();
    }
    if (elem.isOutLine) {
        lab->GetOrAddComponent<Outline>()->set_effectColor(elem.outLineColor);
    } else if (const Ref<Outline> outline = lab->GetComponent<Outline>()) {
        outline->DestroyImmediate();
    }
    label->SetVerticesDirty();

    if (elem.isUnderLine) {
        const Ref<SceneObject> underline = getCacheImage(false);
        const Ref<Image> image = underline->GetComponent<Image>();
        // The object may have served as an image box before, and makeImage switches the component
        // off.
        image->set_enabled(true);
        image->set_color(elem.color);
        image->set_raycastTarget(false);
        // Cut to whole units and one unit high. With its pivot at the lower left and its y one
        // below the label's, the line fills the unit just under the label.
        underline->transform()->set_sizeDelta({std::trunc(label->preferredWidth()), 1});
        underline->SetActive(true);
        underline->transform()->SetParent(rectTransform(), false);
        underline->transform()->set_localScale(Vector3::one());
        underline->transform()->set_localPosition({elem.pos.x, elem.pos.y - 1, 0});
        // The first sibling is drawn before the others, so the line lies behind the texts.
        underline->transform()->SetAsFirstSibling();
        // An underlined text takes clicks whatever raycastTarget says; the line itself does not.
        label->set_raycastTarget(true);
    }
}

void LRichText::makeImage(const Ref<SceneObject>& img, const LRenderElement& /*elem*/) {
    // The object keeps its place and its click data, but the component is off, also when it last
    // drew an underline.
    img->GetComponent<Image>()->set_enabled(false);
}

void LRichText::makeFramAnim(const Ref<SceneObject>& /*anim*/, const LRenderElement& /*elem*/) {}

// Looks up the object that was hit by its instance id. Objects not placed in the present layout,
// and pieces with empty data, report nothing.
void LRichText::OnPointerClick(const Ref<PointerEvent>& event) {
    const Ref<SceneObject> hit = event->currentHit.sceneObject;
    if (!hit) return;
    const auto found = _objectDataMap.find(hit->instanceId());
    if (found != _objectDataMap.end() && !found->second.empty()) onClickHandler(found->second);
}

} // namespace XGUI
