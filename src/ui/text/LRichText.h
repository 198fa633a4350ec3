#pragma once

#include "engine/base/Event.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/events/Handlers.h"
#include "engine/ui/text/TextSettings.h"
#include "ui/text/LRichElement.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class TextGenerator;
} // namespace Engine

namespace XGUI {

enum class RichAlignType { DESIGN_CENTER = 0, LEFT_TOP = 1 };

/// Styled text pieces, images and frame animations from a small markup of self-closing tags, broken into lines of at
/// most `maxLineWidth` and reporting the data string of a clicked piece:
///
///     plain text<lab txt="a label" size=24 color=#ff8800 isUnderLine=true data=item:7 /><newline /><img customWidth=40
///     />
///
/// Characters of one style on one line share one label. Images and animations only reserve their box. The child
/// objects are pooled and live under the component; its own rectangle takes the size of the block, from its upper-left
/// corner.
class LRichText : public Engine::UiBehaviour, public Engine::PointerClickHandler {
public:
    using TagHandler =
        Engine::Callback<void(std::string tagName, Ref<Engine::Map<std::string, std::string>> attributes)>;

    STORED RichAlignType alignType = RichAlignType::LEFT_TOP;
    /// The least height of a line.
    STORED int verticalSpace = 0;
    STORED int maxLineWidth = 300;
    /// Of all labels and of measuring; none stands for the built-in font.
    STORED Ref<Engine::Font> font;
    Engine::Callback<void(std::string data)> onClickHandler;
    /// Size and colour of text outside tags.
    STORED int defaultLabSize = 20;
    STORED std::string defaultLabColor = "#ff00ff";
    /// Whether labels catch the pointer; underlined labels always do.
    STORED bool raycastTarget = false;

    /// The last string written. Writing shows it in place of what was shown.
    std::string text() const { return m_Text; }
    void set_text(const std::string& value);

    /// The size of the block of the last layout pass.
    int realLineHeight() const { return m_RealLineHeight; }
    int realLineWidth() const { return m_RealLineWidth; }
    /// Looked up once and kept.
    PROPERTY Ref<Engine::Transform> rectTransform();

    /// Appends the elements of `content` and lays out all that wait. Tags other than `lab`, `img`, `anim` and `newline`
    /// go to `specHandleFunc`, or are dropped without one. A tag that cannot be read is logged and left out.
    void parseRichDefaultString(const std::string& content, const TagHandler& specHandleFunc = nullptr);

    /// These append an element, to be shown by the next `reloadData`: a text, a frame animation, an image, a line break
    /// (its argument is ignored).
    void insertElement(const std::string& txt, int fontSize, bool isUnderLine, bool isOutLine, bool isGradient,
                       const std::string& data, Engine::Color color, Engine::Color outLineColor, Engine::Color topColor,
                       Engine::Color bottomColor);
    void insertElement(const std::string& path, float fp, const std::string& data, float customWidth,
                       float customHeight);
    void insertElement(const std::string& path, const std::string& data, float customWidth, float customHeight);
    void insertElement(int newline);

    /// Cuts `content` into tag bodies and its plain text into segments "lab txt=" plus the text in double quotes, and
    /// gives each tag's name and attributes to `handleFunc`. Plain text reaches it as a `lab` whose `txt` is the text
    /// as it stands, quotes included.
    static void parseRichElemString(const std::string& content, const TagHandler& handleFunc);
    /// Appends the segments of `content` from `startIndex` (a UTF-16 index) to `result`.
    static void executeParseRichElem(const Ref<Engine::List<std::string>>& result, const std::string& content,
                                     int startIndex);
    /// Splits at `separater` outside double quotes; a quote after a backslash does not count. The last piece is left
    /// out when empty.
    static std::vector<std::string> SaftSplite(const std::string& content, char separater);
    /// "#ff8800" or "#f80"; white for anything else.
    static Engine::Color StringToColor(const std::string& color);
    /// True for text with a character above 127, or of ASCII letters and digits only: such a character may end a line.
    static bool isChinese(const std::string& text);

    /// Lays out the waiting elements, replacing what was shown.
    void reloadData();
    /// Frees and hides every pooled object.
    void removeAllElements();
    /// Breaks, merges, aligns and places the records of the present pass.
    void formatRenderers();

    /// Pool takes: the first free object of the kind, or a new one.
    Ref<Engine::SceneObject> getCacheLabel();
    Ref<Engine::SceneObject> getCacheImage(bool isFitSize);
    Ref<Engine::SceneObject> getCacheFramAnim();
    void makeLabel(const Ref<Engine::SceneObject>& lab, const LRenderElement& elem);
    /// Hides the image: pictures are not loaded.
    void makeImage(const Ref<Engine::SceneObject>& img, const LRenderElement& elem);
    /// Leaves the holder empty.
    void makeFramAnim(const Ref<Engine::SceneObject>& anim, const LRenderElement& elem);

    void OnPointerClick(const Ref<Engine::PointerEvent>& event) override;

private:
    struct Segment {
        std::string body;
        bool plainText = false;
    };
    using RowRecords = std::vector<LRenderElement>;

    static std::vector<Segment> CutSegments(const std::string& content, int startIndex);
    static void ParseTag(const std::string& body, const TagHandler& handleFunc);
    void HandleTag(const std::string& tagName, const Engine::Map<std::string, std::string>& attributes,
                   const TagHandler& specHandleFunc);

    void AddTextRecords(const LRichElementText& element);
    void BreakLines();
    std::vector<RowRecords> GroupLines() const;
    static RowRecords MergeRuns(const RowRecords& line);
    void AlignLines(std::vector<RowRecords>& lines);
    void PlaceObjects(const std::vector<RowRecords>& lines);
    /// Objects of one kind. Those before `next` were in use when last looked at, so that a pass of n takes looks at
    /// each object once rather than n times.
    struct Pool {
        std::vector<Ref<LRichCacheElement>> entries;
        size_t next = 0;
    };

    Ref<Engine::SceneObject> Take(Pool& pool, bool image);
    void Place(const Ref<Engine::SceneObject>& node, Engine::Vector2 position, const std::string& data);

    int m_RealLineHeight = 0;
    int m_RealLineWidth = 0;
    bool _hasFontSetting = false;
    int _lastFontSize = 0;
    Engine::TextSettings _fontSetting;
    Ref<Engine::TextGenerator> _fontGen;
    std::vector<Ref<LRichElement>> _richElements;
    std::vector<LRenderElement> _elemRenderArr;
    Pool _cacheLabElements;
    Pool _cacheImgElements;
    Pool _cacheFramAnimElements;
    /// By the instance id of the placed object.
    std::unordered_map<int, std::string> _objectDataMap;
    std::string m_Text;
    Ref<Engine::Transform> m_RectTransform;
};

} // namespace XGUI
