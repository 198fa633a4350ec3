/*
 * Runs the immediate-mode hooks of behaviours once a frame on top of Dear ImGui and paints the
 * result with the engine's own renderer. RunPass has RunHook called for each hook; the first one
 * begins the pass, feeding input to the library and opening a full-screen window, and EndPass
 * renders, draws and publishes the list of controls. In between, the GUI and GUILayout functions
 * measure, draw and record controls through the one shared Layer, and fail outside a pass.
 * Characters missing from the font atlas are noted while texts are measured, and the atlas is
 * rebuilt after drawing, so they show from the next pass.
 */
#include "engine/immediate/GUI.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/Geometry.h"
#include "engine/render/Graphics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Time.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextMarkup.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {
namespace {

/// Glyphs are rasterised once at this size and scaled to the size asked for.
constexpr float kBakedSize = 32;
constexpr int kDefaultFontSize = 14;
/// The library divides by the frame time.
constexpr float kShortestFrame = 1e-4f;
constexpr float kFieldWidth = 200;
/// A laid-out label is as wide as its text, but the width taken back from its corners can fall short of that by a
/// rounding, which would push the last character onto a line that the label has no room for.
constexpr float kWrapTolerance = 0.01f;

// The windows serve only as clip rectangles and layout cursors, so everything a user could see,
// drag or have saved of them is turned off.
constexpr ImGuiWindowFlags kUndecorated = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;

/// ASCII and Latin-1, general punctuation, letter-like symbols, CJK punctuation and full-width forms.
constexpr ImWchar kBaseRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0x2100, 0x214F, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};

/// The editing keys, by their place in the library's key table.
constexpr std::pair<ImGuiKey_, KeyCode> kKeys[] = {
    {ImGuiKey_Tab, KeyCode::Tab},
    {ImGuiKey_LeftArrow, KeyCode::Left},
    {ImGuiKey_RightArrow, KeyCode::Right},
    {ImGuiKey_UpArrow, KeyCode::Up},
    {ImGuiKey_DownArrow, KeyCode::Down},
    {ImGuiKey_Home, KeyCode::Home},
    {ImGuiKey_End, KeyCode::End},
    {ImGuiKey_Delete, KeyCode::Delete},
    {ImGuiKey_Backspace, KeyCode::Backspace},
    {ImGuiKey_Enter, KeyCode::Return},
    {ImGuiKey_Escape, KeyCode::Escape},
    {ImGuiKey_KeyPadEnter, KeyCode::KeypadEnter},
};

// An area owns a library window that has to be ended. A row has no counterpart in the library and
// exists only as an entry in the list of scopes.
enum class Scope { Area, Horizontal };

struct OpenScope {
    Scope kind;
    // Counts what a row has placed so far, so that its first item starts the line and the later
    // ones join it. It stays 0 for an area.
    int items = 0;
};

/// One glyph of a laid-out text, relative to the text's top-left corner.
struct PlacedGlyph {
    char32_t character;
    float x;
    // Known only once the line is finished, because glyphs of different sizes share a bottom edge.
    float y;
    float size;
    ImU32 color;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    ImVec2 size;
};

// Everything that lives from one pass to the next, beside what belongs to the pass that is
// running. The context stays null until the first hook runs, so the destructor has to allow for
// that.
struct Layer {
    ~Layer() {
        if (context) ImGui::DestroyContext(context);
    }

    ImGuiContext* context = nullptr;
    // The library keeps only a bare pointer to this texture, so this reference is what holds it
    // alive.
    Ref<Texture2D> atlas;
    /// Of the built-in face, and of the fallback face for what the built-in one lacks or leaves empty.
    ImVector<ImWchar> ranges;
    ImVector<ImWchar> fallbackRanges;
    /// Characters beyond the starting ranges that texts have asked for, and those still missing from the atlas.
    std::vector<ImWchar> added;
    std::vector<ImWchar> missing;
    /// The widest advance of an ASCII character at the baked size, for telling cheaply that a short text fits.
    float widestAscii = 0;

    // True from BeginPass to EndPass. The public functions rely on it through InPass, since they
    // need a current context and window.
    bool isInPass = false;
    // The behaviour whose hook is running, stamped on each control it records; null between hooks.
    Behaviour* hook = nullptr;
    // Counts the controls over the whole pass, not per hook, and is the source of their ids.
    int controlIndex = 0;
    // The three tints multiply: `color` applies to everything, the other two to contents and to
    // backgrounds. White changes nothing.
    Color color = Color::white();
    Color content = Color::white();
    Color background = Color::white();
    std::vector<OpenScope> scopes;
    /// The first `made` are this pass's; the rest keep their texts' room for the next passes.
    std::vector<GUIControl> controls;
    size_t made = 0;
    // The controls of the last finished pass, which is what lastControls hands out even while a
    // new pass is filling `controls`.
    std::vector<GUIControl> last;
    // Draw commands hold images by bare pointer. These references keep them alive until the
    // commands are drawn, even if a hook lets go of its image right after the call.
    std::vector<Ref<Texture>> textures;
    // Whether a text field was active in this pass; `isEnteringText` is what Input was last told.
    // EndPass compares the two and reports only a change.
    bool isFieldFocused = false;
    bool isEnteringText = false;

    DrawList list;
    // One for each command list, refilled every pass. Held by pointer, so a geometry keeps its
    // address when the list grows and the draw items can point at it.
    std::vector<std::unique_ptr<Geometry>> geometries;
    std::vector<DrawItem> items;
    Ref<Material> material;
};

// Made by the first hook that runs, so a program without hooks never creates a context or an
// atlas.
EngineStatic<Layer> s_Layer;

ImU32 Pack(const Color& color) {
    const Color32 bytes(color);
    return IM_COL32(bytes.r, bytes.g, bytes.b, bytes.a);
}

Color Tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The gate for functions that draw or touch the pass's state. `control` is the name that the error
// shows.
Layer& InPass(const char* control) {
    Layer& layer = *s_Layer;
    if (!layer.isInPass) Fail("{} can only be called from an immediate-mode hook", control);
    return layer;
}

// The font atlas

/// Gives each character of `wanted` to the built-in face, or to the fallback face where the built-in one draws nothing.
void SplitRanges(const ImVector<ImWchar>& wanted, Layer& layer) {
    ImFontGlyphRangesBuilder builtin;
    ImFontGlyphRangesBuilder fallback;
    // The list holds pairs of first and last character, ended by a 0. The counter is wider than a
    // 16-bit ImWchar on purpose: such a counter would wrap at 0xFFFF and never get past a range
    // that ends there.
    for (int range = 0; wanted[range] != 0; range += 2)
        for (char32_t character = wanted[range]; character <= wanted[range + 1]; ++character)
            (Font::NeedsFallback(character) ? fallback : builtin).AddChar(ImWchar(character));
    // BuildRanges appends, with a 0 at the end. Without clearing, a rebuild would put the new
    // ranges behind the old terminator, where nobody reads them.
    layer.ranges.clear();
    layer.fallbackRanges.clear();
    builtin.BuildRanges(&layer.ranges);
    fallback.BuildRanges(&layer.fallbackRanges);
}

/// The ranges must outlive the atlas's building.
void AddFace(ImFontAtlas& fonts, const std::string& path, const ImFontConfig& config, const ImVector<ImWchar>& ranges) {
    if (!fonts.AddFontFromFileTTF(path.c_str(), kBakedSize, &config, ranges.Data))
        Fail("the immediate-mode layer cannot read the font \"{}\"", path);
}

// Builds the whole atlas anew from the fixed ranges, the library's common Chinese set and the
// characters added so far. It replaces the texture and every glyph's coordinates, so it must not
// run while draw data that refers to the old ones is still to be drawn.
void BuildAtlas(Layer& layer) {
    ImFontAtlas& fonts = *ImGui::GetIO().Fonts;
    fonts.Clear();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(kBaseRanges);
    builder.AddRanges(fonts.GetGlyphRangesChineseSimplifiedCommon());
    // All characters ever added go in again, not just the missing ones, or each rebuild would lose
    // what the one before had gained.
    for (const ImWchar character : layer.added) builder.AddChar(character);
    ImVector<ImWchar> wanted;
    builder.BuildRanges(&wanted);
    SplitRanges(wanted, layer);

    ImFontConfig config;
    // The library's default takes several samples across each pixel, which would widen thousands
    // of glyph bitmaps in the atlas.
    config.OversampleH = 1;
    config.OversampleV = 1;
    AddFace(fonts, Font::BuiltinPath(), config, layer.ranges);
    // A list without ranges still holds its terminator, so a size of 1 means that the fallback
    // face has nothing to add. Merging puts its glyphs into the first font, which is why the rest
    // of the code can use Fonts[0] alone.
    if (layer.fallbackRanges.Size > 1) {
        config.MergeMode = true;
        AddFace(fonts, Font::FallbackPath(), config, layer.fallbackRanges);
    }

    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.GetTexDataAsAlpha8(&pixels, &width, &height);
    layer.atlas = New<Texture2D>(width, height, TextureFormat::Alpha8);
    // The library's rows run from the top, the texture's from the bottom: copied as they are, its texture
    // coordinates hold.
    std::copy_n(pixels, size_t(width) * size_t(height), layer.atlas->pixelData().begin());
    layer.atlas->set_filterMode(FilterMode::Bilinear);
    layer.atlas->Apply();
    fonts.SetTexID(layer.atlas.get());
    // Frees the library's copy of the pixels, which the texture now has. The glyph table stays, as
    // measuring needs it.
    fonts.ClearTexData();
    layer.missing.clear();
    const ImFont& font = *fonts.Fonts[0];
    layer.widestAscii = 0;
    // Starts at 0 and not at the blank, so that a tab's wide advance is covered as well.
    // SurelyFitsPlainLine depends on no ASCII character being wider than this.
    for (ImWchar character = 0; character < 0x80; ++character)
        layer.widestAscii = std::max(layer.widestAscii, font.GetCharAdvance(character));
}

void MakeContext(Layer& layer) {
    layer.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(layer.context);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep the library from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // A promise that Draw keeps by adding each command's vertex offset to its indices. It lets one
    // command list hold more vertices than a 16-bit index can reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    // Each key maps to its own number, so BeginPass can fill KeysDown by the library's key and
    // needs no second table.
    for (const auto& [key, code] : kKeys) io.KeyMap[key] = key;

    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    // Without padding, an area's first control sits exactly in the area's corner.
    style.WindowPadding = {0, 0};
    style.WindowBorderSize = 0;
    style.ItemSpacing = {4, 2};
    layer.material = Material::defaultSprite();
    BuildAtlas(layer);
}

// Sets the scale on the one shared font, so the last call wins for everybody. A size of 14 gives
// 14 / 32 = 0.4375. Code that asks for another size than the baked one has to set the scale back
// when it is done.
ImFont& TheFont(float size) {
    ImFont& font = *ImGui::GetIO().Fonts->Fonts[0];
    font.Scale = size / kBakedSize;
    return font;
}

// Text

int SizeOf(const GUIStyle& style) {
    return style.fontSize > 0 ? style.fontSize : kDefaultFontSize;
}

// Asks for a character that the atlas lacks. The check against `added` makes each one cause at
// most one rebuild; without it, a character that stayed missing would have the atlas rebuilt after
// every pass that shows it.
void NoteGlyph(Layer& layer, ImFont& font, char32_t character) {
    // Control characters have no glyph, and a character above the library's limit would be cut to
    // a different one by the conversion below.
    if (character > IM_UNICODE_CODEPOINT_MAX || character < 0x20) return;
    const auto wide = ImWchar(character);
    if (font.FindGlyphNoFallback(wide) || std::ranges::count(layer.added, wide) || !Font::HasInk(character)) return;
    layer.added.push_back(wide);
    layer.missing.push_back(wide);
}

/// Lays out text in lines, broken at `wrapWidth` when it is above 0, with the interface's tags when asked.
TextLayout LayOut(Layer& layer, const std::string& text, const GUIStyle& style, const Color& tint, float wrapWidth) {
    const auto size = float(SizeOf(style));
    TextStyle base;
    base.size = size;
    const StyledText styled = ParseMarkup(text, style.richText ? Markup::Plain : Markup::None, base, nullptr);
    // Advances are read at the baked size and scaled by hand, because tags can give each character
    // its own size.
    ImFont& font = TheFont(kBakedSize);

    TextLayout layout;
    std::vector<PlacedGlyph> line;
    float x = 0;
    float y = 0;
    float lineHeight = size;
    // Moves the first `count` glyphs of the pending line into the layout and leaves the rest for
    // the next line. Glyphs are aligned at the bottom: beside one of size 20, one of size 14 is
    // put 6 lower.
    const auto finishLine = [&](size_t count) {
        float tallest = 0;
        for (size_t i = 0; i < count; ++i) tallest = std::max(tallest, line[i].size);
        // An empty line takes the height of the last character before it, or the style's size at
        // the start. At size 14, "a", a blank line and "b" come to 14 + 14 + 14 = 42.
        if (count == 0) tallest = lineHeight;
        for (size_t i = 0; i < count; ++i) {
            PlacedGlyph glyph = line[i];
            glyph.y = y + tallest - glyph.size;
            layout.glyphs.push_back(glyph);
            layout.size.x = std::max(layout.size.x,
                                     glyph.x + font.GetCharAdvance(ImWchar(glyph.character)) * glyph.size / kBakedSize);
        }
        y += tallest;
        line.erase(line.begin(), line.begin() + ptrdiff_t(count));
    };

    for (const TextElement& element : styled.elements) {
        if (element.kind != TextElement::Kind::Character) continue;
        const char32_t character = element.character;
        if (character == '\n') {
            finishLine(line.size());
            x = 0;
            continue;
        }
        NoteGlyph(layer, font, character);
        const float glyphSize = element.style.size > 0 ? element.style.size : size;
        const float advance = font.GetCharAdvance(ImWchar(character)) * glyphSize / kBakedSize;
        // With x above 0 each line takes at least one character, however narrow the room. A blank
        // may hang over the edge, so that it stays behind as the place to break and does not begin
        // the next line.
        if (wrapWidth > 0 && x > 0 && x + advance > wrapWidth + kWrapTolerance && character != ' ') {
            // Break after the last blank of the line, or, for a word longer than the line, here.
            const auto blank = std::ranges::find(line.rbegin(), line.rend(), U' ', &PlacedGlyph::character);
            // With a width of 50 and advances of 10, "ab cdef" overflows at the "e". The blank is
            // third, so 3 glyphs are kept. "c" and "d" move left by 30 to 0 and 10, and the "e"
            // follows at 20.
            const size_t kept = blank == line.rend() ? line.size() : size_t(line.rend() - blank);
            finishLine(kept);
            const float shift = line.empty() ? 0 : line.front().x;
            for (PlacedGlyph& moved : line) moved.x -= shift;
            x = line.empty() ? 0 : x - shift;
        }
        const Color color = element.style.color ? Color(*element.style.color) : style.textColor;
        line.push_back({character, x, 0, glyphSize, Pack(Tint(color, tint))});
        lineHeight = glyphSize;
        x += advance;
    }
    // Runs for an empty text too, which therefore still has the height of one line.
    finishLine(line.size());
    layout.size.y = y;
    return layout;
}

/// The width of a text that needs neither tags nor line breaks, laid out without building a layout: most labels of a
/// developer page are such. None when the text needs the whole layout.
std::optional<float> PlainLineWidth(Layer& layer, const std::string& text, const GUIStyle& style, float wrapWidth) {
    // Measures by the same advances as LayOut, but sums them unscaled and scales once at the end.
    ImFont& font = TheFont(kBakedSize);
    const float* advances = font.IndexAdvanceX.Data;
    const auto known = size_t(font.IndexAdvanceX.Size);
    const bool readsTags = style.richText;
    const char* const bytes = text.data();
    const size_t length = text.size();
    float width = 0;
    // One scan both measures and looks for what needs the whole layout: the loop's own index stays in a register.
    for (size_t offset = 0; offset < length;) {
        const auto byte = static_cast<unsigned char>(bytes[offset]);
        char32_t character = byte;
        if (byte < 0x80) {
            // The atlas always holds ASCII.
            if (byte == '\n' || (byte == '<' && readsTags)) return std::nullopt;
            ++offset;
        } else {
            size_t next = offset;
            character = Utf8::Next(text, next);
            offset = next;
            // A text that takes this short way never reaches LayOut, so its missing characters
            // have to be noted here.
            NoteGlyph(layer, font, character);
        }
        // The table ends at the font's highest character; anything beyond it is measured as the
        // fallback glyph, which is also what gets drawn.
        const auto glyph = size_t(ImWchar(character));
        width += glyph < known ? advances[glyph] : font.FallbackAdvanceX;
    }
    // Baked advances of 16 and 8 at size 14 give 24 * 14 / 32 = 10.5.
    width *= float(SizeOf(style)) / kBakedSize;
    // There is no tolerance here: a text that is over by a mere rounding goes to LayOut, whose
    // tolerance still keeps it on one line.
    if (wrapWidth > 0 && width > wrapWidth) return std::nullopt;
    return width;
}

/// Whether a text surely lies on one plain line within `wrapWidth` (any width when 0), told without measuring it: an
/// ASCII text without line breaks or tags whose every character could be the widest. False says nothing.
bool SurelyFitsPlainLine(const Layer& layer, const std::string& text, const GUIStyle& style, float wrapWidth) {
    unsigned needsLayout = 0;
    for (const char byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        needsLayout |=
            unsigned(code >= 0x80) | unsigned(code == '\n') | (unsigned(code == '<') & unsigned(style.richText));
    }
    if (needsLayout) return false;
    // Allows for the rounding of the glyph-by-glyph sum with which the text is measured.
    constexpr float kRoundingAllowance = 1.001f;
    // Bytes count as characters, since anything beyond ASCII has returned by now. Ten characters
    // with a widest advance of 28 come to 10 * 28 * 14 / 32 = 122.5 at size 14: sure to fit 200,
    // while for 120 the text has to be measured.
    const float widest = float(text.size()) * layer.widestAscii * float(SizeOf(style)) / kBakedSize;
    return wrapWidth <= 0 || widest * kRoundingAllowance <= wrapWidth;
}

// Relies on the alignments being numbered row by row from the upper left, three to a row. Index 4
// gives a half both ways: a content of 40 by 14 in a room of 100 by 30 moves by 30 and 8. A
// content larger than its room gets a negative offset and sticks out evenly when centred.
ImVec2 Aligned(Alignment alignment, ImVec2 origin, ImVec2 room, ImVec2 size) {
    const auto index = int(alignment);
    const float across[] = {0, 0.5f, 1};
    return {origin.x + (room.x - size.x) * across[index % 3], origin.y + (room.y - size.y) * across[index / 3]};
}

// Controls

ImVec2 ToIm(Vector2 point) {
    return {point.x, point.y};
}

/// A control's content, also one given as a bare text, which is not copied.
struct ContentView {
    // Both members are references, so a view must not outlive the text and image it was made from;
    // it is meant for the length of one call.
    const std::string& text;
    const Ref<Texture>& image;
};

// Has to be a lasting object, because a view of a bare text refers to it; a temporary would be
// gone before the view is used.
const Ref<Texture> kNoImage;

ContentView View(const GUIContent& content) {
    return {content.text, content.image};
}

ContentView TextContent(const std::string& text) {
    return {text, kNoImage};
}

/// Draws a content within a rectangle: the image before the text, both aligned as the style says.
void DrawContent(Layer& layer, const ImRect& box, const ContentView& content, const GUIStyle& style, ImVec2 padding) {
    // A control outside its area's clip rectangle draws nothing, as the library's own controls do.
    if (!ImGui::IsRectVisible(box.Min, box.Max)) return;
    const Color tint = Tint(layer.content, layer.color);
    const ImVec2 room = {box.GetWidth() - 2 * padding.x, box.GetHeight() - 2 * padding.y};
    float imageWidth = 0;
    float imageHeight = 0;
    const auto lineHeight = float(SizeOf(style));
    if (content.image) {
        // An image is shrunk to the line's height but not enlarged, and keeps its proportions: 64
        // by 32 beside text of size 14 becomes 28 by 14. The lower bound of 1 guards the division
        // against an image without height.
        imageHeight = std::min(float(content.image->height()), lineHeight);
        imageWidth = float(content.image->width()) * imageHeight / float(std::max(1, content.image->height()));
    }
    // The text wraps in what the image leaves free. A result of 0 or less turns wrapping off in
    // both measuring functions.
    const float wrapWidth = style.wordWrap ? room.x - imageWidth : 0;
    const std::optional<float> plainWidth = PlainLineWidth(layer, content.text, style, wrapWidth);
    const TextLayout text = plainWidth ? TextLayout{} : LayOut(layer, content.text, style, tint, wrapWidth);
    // The plain way measures only the width, as its height is one line by definition.
    const ImVec2 textSize = plainWidth ? ImVec2(*plainWidth, lineHeight) : ImVec2(text.size.x, text.size.y);
    const ImVec2 size = {imageWidth + textSize.x, std::max(imageHeight, textSize.y)};
    const ImVec2 origin = Aligned(style.alignment, {box.Min.x + padding.x, box.Min.y + padding.y}, room, size);

    ImDrawList& draw = *ImGui::GetWindowDrawList();
    // The new clip rectangle is intersected with the current one, so a control that reaches over
    // its area's edge is cut there too.
    draw.PushClipRect(box.Min, box.Max, true);
    if (content.image) {
        layer.textures.push_back(content.image);
        // Textures hold their rows from the bottom.
        draw.AddImage(content.image.get(), origin, {origin.x + imageWidth, origin.y + imageHeight}, {0, 1}, {1, 0},
                      Pack(tint));
    }
    ImFont& font = TheFont(kBakedSize);
    if (plainWidth) {
        const ImVec2 clipMin = draw.GetClipRectMin();
        const ImVec2 clipMax = draw.GetClipRectMax();
        font.RenderText(&draw, lineHeight, {origin.x + imageWidth, origin.y}, Pack(Tint(style.textColor, tint)),
                        {clipMin.x, clipMin.y, clipMax.x, clipMax.y}, content.text.data(),
                        content.text.data() + content.text.size());
    }
    // On the plain way this layout is empty and the loop does nothing, so the text is not drawn
    // twice.
    for (const PlacedGlyph& glyph : text.glyphs)
        font.RenderChar(&draw, glyph.size, {origin.x + imageWidth + glyph.x, origin.y + glyph.y}, glyph.color,
                        ImWchar(glyph.character));
    draw.PopClipRect();
}

// Measures for the laid-out controls with the same functions that DrawContent draws with, so that
// a text gets the room it will take. The colour passed to LayOut is of no matter, since only the
// size is used.
ImVec2 ContentSize(Layer& layer, const ContentView& content, const GUIStyle& style, float wrapWidth) {
    float imageWidth = 0;
    const auto lineHeight = float(SizeOf(style));
    if (content.image) {
        const float imageHeight = std::min(float(content.image->height()), lineHeight);
        imageWidth = float(content.image->width()) * imageHeight / float(std::max(1, content.image->height()));
    }
    if (const std::optional<float> plainWidth =
            PlainLineWidth(layer, content.text, style, style.wordWrap ? wrapWidth : 0))
        return {imageWidth + *plainWidth, lineHeight};
    const TextLayout text = LayOut(layer, content.text, style, Color::white(), style.wordWrap ? wrapWidth : 0);
    return {imageWidth + text.size.x, std::max(text.size.y, lineHeight)};
}

// Fills the next entry in place and appends only when this pass has more controls than there are
// entries. The kind and the component are compared first, since they are mostly the same from pass
// to pass.
void Record(Layer& layer, std::string_view kind, const ImRect& box, const std::string& text, int fontSize) {
    if (layer.made == layer.controls.size()) layer.controls.emplace_back();
    GUIControl& control = layer.controls[layer.made++];
    if (control.kind != kind) control.kind = kind;
    control.rect = Rect(box.Min.x, box.Min.y, box.GetWidth(), box.GetHeight());
    control.text = text;
    control.contentColor = layer.content;
    control.fontSize = fontSize;
    if (control.component.get() != layer.hook) control.component = layer.hook;
}

// A style's own image takes the place of the library's shade, in which case `shade` no longer
// shows whether a button is hovered or held.
void DrawBackground(Layer& layer, const ImRect& box, const GUIStyle& style, ImGuiCol shade) {
    const Color tint = Tint(layer.background, layer.color);
    ImDrawList& draw = *ImGui::GetWindowDrawList();
    if (style.normalBackground) {
        layer.textures.push_back(style.normalBackground);
        draw.AddImage(style.normalBackground.get(), box.Min, box.Max, {0, 1}, {1, 0}, Pack(tint));
    } else {
        const ImVec4 base = ImGui::GetStyleColorVec4(shade);
        draw.AddRectFilled(box.Min, box.Max, Pack(Tint({base.x, base.y, base.z, base.w}, tint)));
    }
}

/// Turns the rest of the pass's place into an id, so that equal labels do not clash.
ImGuiID NextId(Layer& layer) {
    // The id mixes the index with the hook's own id on the library's stack. It rests on the order
    // of calls: when a control appears or goes away, the ids of those after it shift, and a press
    // or focus in progress can be lost.
    return ImGui::GetCurrentWindow()->GetID(layer.controlIndex++);
}

bool ButtonAt(Layer& layer, const ImRect& box, const ContentView& content, const GUIStyle& style) {
    const ImGuiID id = NextId(layer);
    bool hovered = false;
    bool held = false;
    bool pressed = false;
    // ItemAdd refuses a button that is clipped away, which then cannot be hovered or pressed. A
    // press counts when the pointer is released over the button on which it went down.
    if (ImGui::ItemAdd(box, id)) pressed = ImGui::ButtonBehavior(box, id, &hovered, &held);
    DrawBackground(layer, box, style,
                   held      ? ImGuiCol_ButtonActive
                   : hovered ? ImGuiCol_ButtonHovered
                             : ImGuiCol_Button);
    DrawContent(layer, box, content, style, ImGui::GetStyle().FramePadding);
    // Recorded whether visible or not, so lastControls also lists a button that is clipped away.
    Record(layer, "Button", box, content.text, SizeOf(style));
    return pressed;
}

void LabelAt(Layer& layer, const ImRect& box, const ContentView& content, const GUIStyle& style) {
    // A label needs no id but still takes its number, as the other controls do.
    ++layer.controlIndex;
    DrawContent(layer, box, content, style, {0, 0});
    Record(layer, "Label", box, content.text, SizeOf(style));
}

ImRect Box(const Rect& position) {
    return {position.x, position.y, position.xMax(), position.yMax()};
}

/// The place of the next laid-out control: beside the last one in a row, below it otherwise.
ImRect NextPlace(Layer& layer, ImVec2 size) {
    // The count rises only when the innermost scope is a row. Its first item keeps the cursor's
    // place, and each later one undoes the line break that followed the item before it.
    if (!layer.scopes.empty() && layer.scopes.back().kind == Scope::Horizontal && layer.scopes.back().items++ > 0)
        ImGui::SameLine();
    const ImVec2 at = ImGui::GetCurrentWindowRead()->DC.CursorPos;
    const ImRect box(at, {at.x + size.x, at.y + size.y});
    // Moves the cursor past the box. After a control of 50 by 14 at the origin, the next one lies
    // at (0, 16), or at (54, 0) in a row, with the spacing of 4 and 2.
    ImGui::ItemSize(box);
    return box;
}

// At least 1, because a wrap width of 0 would mean not to wrap at all.
float RemainingWidth() {
    return std::max(1.0f, ImGui::GetContentRegionAvail().x);
}

void LayoutLabel(Layer& layer, const ContentView& content, const GUIStyle& style, float width) {
    // A width of 0 or less means that the caller gave none: the text may then use the rest of the
    // line, and the label becomes as wide as its text.
    const float room = width > 0 ? width : RemainingWidth();
    // A label of a given width needs only its height, which is a line's for a text that fits on one.
    ImVec2 size = width > 0 && SurelyFitsPlainLine(layer, content.text, style, style.wordWrap ? room : 0)
                      ? ImVec2(width, float(SizeOf(style)))
                      : ContentSize(layer, content, style, room);
    // A given width holds even when the text is narrower or sticks out, so labels can form
    // columns.
    if (width > 0) size.x = width;
    LabelAt(layer, NextPlace(layer, size), content, style);
}

bool LayoutButton(Layer& layer, const ContentView& content, const GUIStyle& style, float width, float height) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    // The text wraps inside the padding, which is added again below. With the library's padding of
    // 4 by 3, a text of 40 by 14 gives a button of 48 by 20.
    ImVec2 size = ContentSize(layer, content, style, (width > 0 ? width : RemainingWidth()) - 2 * padding.x);
    size = {width > 0 ? width : size.x + 2 * padding.x, height > 0 ? height : size.y + 2 * padding.y};
    return ButtonAt(layer, NextPlace(layer, size), content, style);
}

GUIStyle DefaultLabel() {
    return {.alignment = Alignment::UpperLeft, .wordWrap = true, .richText = true};
}

GUIStyle DefaultButton() {
    return {.alignment = Alignment::MiddleCenter};
}

GUIStyle DefaultField() {
    return {.alignment = Alignment::UpperLeft};
}

// Closes from the innermost scope outwards. Only an area ends a window; one End too many would
// close the full-screen window that the following hooks draw in.
void CloseScopes(Layer& layer) {
    while (!layer.scopes.empty()) {
        const Scope kind = layer.scopes.back().kind;
        layer.scopes.pop_back();
        if (kind == Scope::Area) ImGui::End();
    }
}

// The pass

void BeginPass(Layer& layer) {
    // The context is made here and not at start-up, when there may be no hook to need it.
    if (!layer.context) MakeContext(layer);
    ImGui::SetCurrentContext(layer.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {float(std::max(1, Screen::width())), float(std::max(1, Screen::height()))};
    io.DeltaTime = std::max(Time::unscaledDeltaTime(), kShortestFrame);

    const bool hasPointer = Input::mouse().isPresent || Input::touchCount() > 0;
    const Vector2 pointer = Input::mousePosition();
    // The engine measures from the bottom, the library from the top: at a height of 600, a pointer
    // at 100 becomes 500. The far negative place is the library's sign for no pointer, so nothing
    // stays hovered after a finger lifts.
    io.MousePos = hasPointer ? ImVec2(pointer.x, io.DisplaySize.y - pointer.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    for (int button = 0; button < MouseState::kButtonCount; ++button)
        io.MouseDown[button] = Input::GetMouseButton(button);
    io.MouseWheel = Input::mouseScrollDelta().y;
    io.MouseWheelH = Input::mouseScrollDelta().x;
    for (const auto& [key, code] : kKeys) io.KeysDown[key] = Input::GetKey(code);
    io.KeyCtrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
    io.KeyShift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    io.AddInputCharactersUTF8(Input::typedText().c_str());

    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(io.DisplaySize);
    // This window covers the screen and takes the controls that are outside an area. It is kept at
    // the back so that areas lie over it, even after a click on it.
    ImGui::Begin("##immediate", nullptr, kUndecorated | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());

    // Only what belongs to one pass is reset. The entries in `controls` stay for Record to refill.
    layer.isInPass = true;
    layer.isFieldFocused = false;
    layer.controlIndex = 0;
    layer.made = 0;
    layer.textures.clear();
}

void RunHook(Behaviour& behaviour, bool (*run)(Behaviour&)) {
    Layer& layer = *s_Layer;
    // The first hook of the frame begins the pass, so a frame without hooks costs no library
    // frame.
    if (!layer.isInPass) BeginPass(layer);
    layer.hook = &behaviour;
    // Tints do not carry over from one behaviour's hook to the next.
    layer.color = layer.content = layer.background = Color::white();
    // Each hook lays out from the top-left corner of the screen, not below what the hook before it
    // placed.
    ImGui::SetCursorScreenPos({0, 0});
    // Keeps the ids of different behaviours apart; the matching PopID must run in the same window.
    ImGui::PushID(&behaviour);
    const bool succeeded = run(behaviour);
    // A hook that failed may have been cut short between a Begin and its End, so open scopes are
    // reported only when it ran through.
    if (succeeded && !layer.scopes.empty())
        Log::Error("OnImmediateGui on {} left an area or row open", behaviour.name());
    // Must come before PopID: each window has its own id stack, and with an area still open the
    // pop would hit the wrong one.
    CloseScopes(layer);
    ImGui::PopID();
    layer.hook = nullptr;
}

/// Each command list becomes one geometry, each command one draw with its texture and clip rectangle.
void Draw(Layer& layer) {
    const ImDrawData& data = *ImGui::GetDrawData();
    const float width = data.DisplaySize.x;
    const float height = data.DisplaySize.y;
    if (width <= 0 || height <= 0) return;
    while (layer.geometries.size() < size_t(data.CmdListsCount))
        layer.geometries.push_back(std::make_unique<Geometry>());

    layer.items.clear();
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& commands = *data.CmdLists[n];
        Geometry& geometry = *layer.geometries[size_t(n)];
        geometry.vertices.clear();
        geometry.indices.clear();
        for (const ImDrawVert& source : commands.VtxBuffer) {
            Vertex& vertex = geometry.vertices.emplace_back();
            // Flips from the library's top-down axis to the engine's bottom-up one: at a height of
            // 600, 20 becomes 580.
            vertex.position = {source.pos.x, height - source.pos.y, 0};
            vertex.color = {uint8_t(source.col >> IM_COL32_R_SHIFT), uint8_t(source.col >> IM_COL32_G_SHIFT),
                            uint8_t(source.col >> IM_COL32_B_SHIFT), uint8_t(source.col >> IM_COL32_A_SHIFT)};
            vertex.uv0 = {source.uv.x, source.uv.y};
        }
        for (const ImDrawCmd& command : commands.CmdBuffer) {
            if (command.UserCallback || command.ElemCount == 0) continue;
            DrawItem item;
            item.geometry = &geometry;
            // The commands of a list share one geometry, and each draws its own run of the
            // indices.
            item.firstIndex = uint32_t(geometry.indices.size());
            item.indexCount = command.ElemCount;
            item.material = layer.material.get();
            item.mainTexture = static_cast<Texture*>(command.TextureId);
            const ImVec4 clip = command.ClipRect;
            // The library gives left, top, right and bottom. Flipping swaps the vertical two: a
            // top of 20 and a bottom of 100 at a height of 600 become 500 to 580.
            item.clipRect = Rect::MinMax(clip.x, height - clip.w, clip.z, height - clip.y);
            // The library's indices count from the command's vertex offset. Adding it here, in 32
            // bits, makes them count from the geometry's start: index 5 at offset 65536 becomes
            // 65541.
            for (unsigned i = 0; i < command.ElemCount; ++i)
                geometry.indices.push_back(uint32_t(commands.IdxBuffer[int(command.IdxOffset + i)]) +
                                           command.VtxOffset);
            layer.items.push_back(item);
        }
        // The vertices and indices were refilled in place, so the geometry has to be told.
        geometry.MarkChanged();
    }

    const RenderView view = Graphics::FlatView(width, height);
    layer.list.Restart(view);
    // The library's order is kept, as later items are painted over earlier ones.
    for (const DrawItem& item : layer.items) layer.list.Add(item);
    Painter& painter = Painter::Shared();
    painter.Begin(view, *Screen::backBuffer(), {.flat = true});
    painter.Draw(layer.list, 0, layer.list.size());
    painter.End();
}

// Ends the window from BeginPass, then publishes the controls, draws and releases the images. The
// order matters: Draw needs the data that Render leaves, and that data needs its textures.
void EndPass(Layer& layer) {
    ImGui::End();
    ImGui::Render();
    layer.isInPass = false;
    // Cuts off entries left from a longer pass before the list is published. The swap then hands
    // the older list back to be refilled.
    layer.controls.resize(layer.made);
    std::swap(layer.last, layer.controls);
    layer.made = 0;

    if (layer.isFieldFocused != layer.isEnteringText) {
        layer.isEnteringText = layer.isFieldFocused;
        Input::set_isEnteringText(layer.isEnteringText);
    }
    // Without a graphics device, the hooks still run and their controls are still recorded; only
    // the painting is left out.
    if (GraphicsDevice::isAttached()) Draw(layer);
    layer.textures.clear();
    // Comes after Draw because the draw data refers to the old atlas by pointer and by texture
    // coordinates.
    if (!layer.missing.empty()) BuildAtlas(layer);
}

void RunPass() {
    Layer* layer = s_Layer.IfMade();
    Lifecycle::RunImmediateGuiHooks(&RunHook);
    // Asked again because the very first hook makes the layer while the hooks run.
    if (!layer) layer = s_Layer.IfMade();
    if (!layer) return;
    if (layer->isInPass) return EndPass(*layer);
    // Gets here when no hook ran this frame. Controls from an earlier pass must not linger, and a
    // field that went away with its hook must not leave text entry on.
    layer->last.clear();
    if (layer->isEnteringText) {
        layer->isEnteringText = false;
        Input::set_isEnteringText(false);
    }
}

// Being constructed hooks the pass into the frame's ImmediateGui phase; nothing else in here calls
// RunPass.
const FrameTask s_Pass(Phase::ImmediateGui, &RunPass);

} // namespace

// State of the pass

Color GUI::color() {
    return InPass("GUI.color").color;
}

void GUI::set_color(const Color& color) {
    // Takes effect for the controls called after it and lasts until the hook ends, unless set
    // again.
    InPass("GUI.color").color = color;
}

Color GUI::contentColor() {
    return InPass("GUI.contentColor").content;
}

void GUI::set_contentColor(const Color& color) {
    InPass("GUI.contentColor").content = color;
}

Color GUI::backgroundColor() {
    return InPass("GUI.backgroundColor").background;
}

void GUI::set_backgroundColor(const Color& color) {
    InPass("GUI.backgroundColor").background = color;
}

GUISkin GUI::skin() {
    // Makes fresh copies and works outside a pass as well. Changing the returned styles does not
    // alter controls that are given a bare text; pass the style to the control for that.
    return {.label = DefaultLabel(), .button = DefaultButton(), .textField = DefaultField()};
}

std::vector<GUIControl> GUI::lastControls() {
    const Layer* layer = s_Layer.IfMade();
    // A copy of the last finished pass, empty before the first one. Called from within a hook, it
    // still gives the pass before.
    return layer ? layer->last : std::vector<GUIControl>{};
}

// Controls at a rectangle

void GUI::Label(const Rect& position, const std::string& text) {
    LabelAt(InPass("GUI.Label"), Box(position), TextContent(text), DefaultLabel());
}

void GUI::Label(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    LabelAt(InPass("GUI.Label"), Box(position), View(content), style);
}

bool GUI::Button(const Rect& position, const std::string& text) {
    return ButtonAt(InPass("GUI.Button"), Box(position), TextContent(text), DefaultButton());
}

bool GUI::Button(const Rect& position, const GUIContent& content, const GUIStyle& style) {
    return ButtonAt(InPass("GUI.Button"), Box(position), View(content), style);
}

void GUI::DrawTexture(const Rect& position, const Ref<Texture>& image) {
    Layer& layer = InPass("GUI.DrawTexture");
    ++layer.controlIndex;
    const ImRect box = Box(position);
    // Without an image nothing is drawn, but the control still takes its index and is recorded, so
    // the ids after it do not shift once the image is there.
    if (image) {
        layer.textures.push_back(image);
        ImGui::GetWindowDrawList()->AddImage(image.get(), box.Min, box.Max, {0, 1}, {1, 0},
                                             Pack(Tint(layer.content, layer.color)));
    }
    Record(layer, "Texture", box, "", 0);
}

// Laid-out controls

void GUILayout::BeginArea(const Rect& area) {
    Layer& layer = InPass("GUILayout.BeginArea");
    // The library knows a window by its name, so the name is made from the control's id and stays
    // the same as long as the calls before it do.
    const std::string name = fmt::format("##area{}", NextId(layer));
    // The rectangle is in screen coordinates even inside another area, and so are the controls
    // placed by rectangle within it; the area only clips them.
    ImGui::SetNextWindowPos(ToIm(area.position()));
    ImGui::SetNextWindowSize(ToIm(area.size()));
    ImGui::Begin(name.c_str(), nullptr, kUndecorated);
    // Later areas lie over earlier ones, whatever was clicked.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    layer.scopes.push_back({Scope::Area});
}

void GUILayout::EndArea() {
    Layer& layer = InPass("GUILayout.EndArea");
    // Only the innermost scope can be ended, so a row opened inside the area has to be closed
    // first.
    if (layer.scopes.empty() || layer.scopes.back().kind != Scope::Area) Fail("GUILayout.EndArea has no area to end");
    layer.scopes.pop_back();
    ImGui::End();
}

void GUILayout::BeginHorizontal() {
    Layer& layer = InPass("GUILayout.BeginHorizontal");
    // A row within a row counts as one item of the outer one and continues its line.
    if (!layer.scopes.empty() && layer.scopes.back().kind == Scope::Horizontal && layer.scopes.back().items++ > 0)
        ImGui::SameLine();
    layer.scopes.push_back({Scope::Horizontal});
}

void GUILayout::EndHorizontal() {
    Layer& layer = InPass("GUILayout.EndHorizontal");
    if (layer.scopes.empty() || layer.scopes.back().kind != Scope::Horizontal)
        Fail("GUILayout.EndHorizontal has no row to end");
    // No cursor has to move: the last item already left it below the row, and without the scope
    // nothing calls it back.
    layer.scopes.pop_back();
}

void GUILayout::Space(float pixels) {
    Layer& layer = InPass("GUILayout.Space");
    const bool isRow = !layer.scopes.empty() && layer.scopes.back().kind == Scope::Horizontal;
    // Runs along the direction of the layout. The usual spacing is added on top: 10 pixels in a
    // column move the next control down by 12.
    NextPlace(layer, isRow ? ImVec2(pixels, 0) : ImVec2(0, pixels));
}

void GUILayout::Label(const std::string& text, float width) {
    LayoutLabel(InPass("GUILayout.Label"), TextContent(text), DefaultLabel(), width);
}

void GUILayout::Label(const GUIContent& content, const GUIStyle& style, float width) {
    LayoutLabel(InPass("GUILayout.Label"), View(content), style, width);
}

bool GUILayout::Button(const std::string& text, float width, float height) {
    return LayoutButton(InPass("GUILayout.Button"), TextContent(text), DefaultButton(), width, height);
}

bool GUILayout::Button(const GUIContent& content, const GUIStyle& style, float width, float height) {
    return LayoutButton(InPass("GUILayout.Button"), View(content), style, width, height);
}

// Keeps no text of its own: it returns the edited text, and the caller has to pass that in again
// on the next pass.
std::string GUILayout::TextField(const std::string& text, int maxLength, float width) {
    Layer& layer = InPass("GUILayout.TextField");
    const GUIStyle style = DefaultField();
    const auto fontSize = float(SizeOf(style));
    if (!layer.scopes.empty() && layer.scopes.back().kind == Scope::Horizontal && layer.scopes.back().items++ > 0)
        ImGui::SameLine();
    for (size_t offset = 0; offset < text.size();) NoteGlyph(layer, TheFont(kBakedSize), Utf8::Next(text, offset));

    std::string edited = text;
    // PushFont takes the size from the font's scale at this moment, so the scale has to be set in
    // the same step.
    ImGui::PushFont(&TheFont(fontSize));
    ImGui::PushStyleColor(ImGuiCol_Text, Pack(Tint(Tint(style.textColor, layer.content), layer.color)));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, Pack(Tint(Tint({0.2f, 0.2f, 0.2f, 1}, layer.background), layer.color)));
    ImGui::SetNextItemWidth(width > 0 ? width : kFieldWidth);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The fields share an empty label, so the pushed index is what tells them apart.
    ImGui::PushID(layer.controlIndex++);
    ImGui::InputText("", &edited);
    ImGui::PopID();
    const ImVec2 end = ImGui::GetItemRectMax();
    // Gathers over all the fields of the pass, so one without focus does not wipe out the focus of
    // another.
    layer.isFieldFocused = layer.isFieldFocused || ImGui::IsItemActive();
    ImGui::PopStyleColor(2);
    // The scale goes back before PopFont, which computes the restored font's size from it; both
    // are the same shared font.
    TheFont(kBakedSize);
    ImGui::PopFont();

    if (maxLength > 0) {
        // Counted in UTF-16 units, never splitting a pair.
        size_t offset = 0;
        int units = 0;
        while (offset < edited.size()) {
            size_t next = offset;
            const char32_t character = Utf8::Next(edited, next);
            // Two letters and a character above 0xFFFF count as 1, 2 and 4 units, so a limit of 3
            // keeps just the letters. The cut falls at `offset`, the end of the last character
            // that fitted.
            units += character > 0xFFFF ? 2 : 1;
            if (units > maxLength) break;
            offset = next;
        }
        edited.resize(offset);
    }
    // Records the shortened text, the same one that the caller gets.
    Record(layer, "TextField", ImRect(at, end), edited, int(fontSize));
    return edited;
}

} // namespace Engine
