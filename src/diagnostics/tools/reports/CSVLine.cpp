#include "diagnostics/tools/reports/CSVLine.h"

#include "engine/base/Strings.h"
#include "engine/scene/Frame.h"

#include <algorithm>

using namespace Engine;

namespace {

/// Path elements that name a row's folder type. They are matched one element at a time, so the entries that hold a
/// "/" never match; audit tools rely on the set as it is.
constexpr std::string_view fileTypeSet[] = {
    "Scenes",           "Story",        "SkyBox",    "Shaders", "Collect",  "Controller", "Drop",       "MatCap",
    "Monster",          "Npc",          "Pass",      "Pet",     "PetMount", "Player",     "PlayerPart", "UI",
    "Effect/Charactar", "Effect/Fight", "Effect/UI", "UIAvatar"};
/// Folders that sort an asset by kind, skipped when a row's folder name is derived.
constexpr std::string_view fileSubTypeSet[] = {"Ogg",        "Anim",    "Materials", "Models",    "Textures",   "Mesh",
                                               "T_Textures", "Texture", "animals",   "animation", "- Materials"};

GameStatic<std::vector<std::string>> s_PathNode;

bool IsAmong(std::string_view element, std::span<const std::string_view> names) {
    return std::ranges::find(names, element) != names.end();
}

std::string WithBackslashes(std::string text) {
    std::ranges::replace(text, '/', '\\');
    return text;
}

std::vector<std::string> ElementsOf(const std::string& path) {
    return Strings::Split(WithBackslashes(path), "\\");
}

std::string FolderNameOf(const std::vector<std::string>& elements) {
    // The last element is the file itself.
    for (size_t index = elements.size(); index-- > 1;)
        if (!IsAmong(elements[index - 1], fileSubTypeSet)) return elements[index - 1];
    return "";
}

/// A cell with a separator, a quote or a line break would otherwise move the following cells under other titles.
std::string Quoted(const std::string& cell) {
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

CSVLine::CSVLine() {
    s_PathNode->clear();
}

CSVLine::CSVLine(const std::string& path, bool init) {
    s_PathNode->clear();
    SplitPath(path);
    if (!init) return;
    SetPath(path);
    SetFolderName("");
    SetFileType("");
}

std::vector<std::string> CSVLine::pathNode() {
    return *s_PathNode;
}

void CSVLine::SetPath(const std::string& text) {
    SetCell("path", WithBackslashes(text));
}

void CSVLine::SetFolderName(const std::string& text) {
    SetCell("foldername", text.empty() ? GetFolderName() : text);
}

void CSVLine::SetFileType(const std::string& text) {
    if (!text.empty()) return SetCell("filetype", text);
    for (const std::string& element : *s_PathNode)
        if (IsAmong(element, fileTypeSet)) return SetCell("filetype", element);
}

void CSVLine::SetType(const std::string& text) {
    SetCell("type", text);
}

void CSVLine::SetSize(const std::string& text) {
    SetCell("texsize", text);
}

void CSVLine::SetVert(const std::string& text) {
    SetCell("vert", text);
}

void CSVLine::SetTriangle(const std::string& text) {
    SetCell("tri", text);
}

void CSVLine::SetMemory(const std::string& text) {
    SetCell("memory", text);
}

void CSVLine::SetLength(const std::string& text) {
    SetCell("length", text);
}

void CSVLine::SetCompress(const std::string& text) {
    SetCell("compress", text);
}

void CSVLine::SetValue(int index, const std::string& text) {
    if (index >= 0 && index < kCells) line[size_t(index)] = text;
}

int CSVLine::Index(const std::string& key) const {
    return IndexOf(key);
}

void CSVLine::SplitPath(const std::string& path) {
    *s_PathNode = ElementsOf(path);
}

std::string CSVLine::GetFolderName(const std::string& path) {
    return FolderNameOf(ElementsOf(path));
}

std::string CSVLine::GetFolderName() {
    return FolderNameOf(*s_PathNode);
}

void CSVLine::ApplyLine(const std::string& path, const std::string& customLine) {
    std::string row = customLine;
    if (row.empty())
        for (const std::string& cell : line) (row += Quoted(cell)) += ",";
    AppendRow(path, row);
}

void CSVLine::SetCell(const std::string& key, const std::string& text) {
    SetValue(Index(key), text);
}
