/*
 * Collects the audit report as one growing string in a single state object shared by the whole
 * process. Init empties it, builds the key table and writes the titles; CSVLine then finds its
 * cells through IndexOf and adds finished rows through AppendRow, and Output writes the text
 * collected so far. Output does not clear anything, so rows can still be added and written again
 * afterwards.
 */
#include "diagnostics/tools/reports/CSVReport.h"

#include "engine/base/DateTime.h"
#include "engine/base/Encoding.h"
#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/host/Browser.h"
#include "engine/scene/Frame.h"

#include <algorithm>
#include <filesystem>
#include <map>

using namespace Engine;

namespace {

struct Column {
    std::string_view key;
    std::string_view title;
};

/// In cell order. The last column takes texts set under keys outside the table, and has no title.
constexpr Column propertyName2IndexList[] = {{"path", "路径"},
                                             {"filetype", "文件夹类型"},
                                             {"foldername", "文件夹名"},
                                             {"type", "类型"},
                                             {"texsize", "尺寸"},
                                             {"compress", "压缩格式"},
                                             {"vert", "顶点"},
                                             {"tri", "面数"},
                                             {"length", "时长(秒)"},
                                             {"memory", "内存(B)"},
                                             {"invaild", ""}};

// Spreadsheet programs commonly need this mark to read the Chinese titles as UTF-8.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Report {
    std::string csvStr;
    int lineCount = 0;
    std::string reportPath;
    // Filled by Init from the column table; while it is empty, IndexOf takes it that Init has not
    // run.
    std::map<std::string, int, std::less<>> propertyName2Index;
    std::map<std::string, std::string, std::less<>> line_cache;
    std::string fileNamePre;
};

GameStatic<Report> s_Report;

// The time is taken at each call, so outputs in different seconds get different names. The prefix
// "tex" gives "tex_" and the time, and an empty one gives "report_" and the time.
std::string FileName() {
    const std::string time = Format("{0:yyyyMMdd_HHmmss}", DateTime::now());
    return s_Report->fileNamePre.empty() ? "report_" + time + ".csv" : s_Report->fileNamePre + "_" + time + ".csv";
}

void OpenInFileBrowser(const std::string& folder) {
    // A file URL needs the full path, while the report folder may be given relative to the working
    // directory.
    const std::string absolute = std::filesystem::absolute(folder).lexically_normal().string();
    Browser::Open("file://" + Url::Escape(absolute, "-_.~/"));
}

} // namespace

void CSVReport::Init(const std::string& reportPath, const std::string& fileNamePre) {
    Report& report = *s_Report;
    report.csvStr.clear();
    report.reportPath = reportPath;
    report.line_cache.clear();
    report.propertyName2Index.clear();
    // The position in the table is the cell number: "path" is 0, "memory" 9 and "invaild" 10.
    // Reordering the table moves titles and cells together. A row has twelve cells, so cell 11 has
    // no key and is reached only by its number.
    for (size_t cell = 0; cell < std::size(propertyName2IndexList); ++cell)
        report.propertyName2Index.emplace(propertyName2IndexList[cell].key, int(cell));
    // Must follow the clearing of the text, since the titles are appended to whatever it holds.
    WriteTitle();
    SetFileNamePre(fileNamePre);
}

void CSVReport::ClearCache() {
    s_Report->line_cache.clear();
}

void CSVReport::WriteTitle() {
    for (const Column& column : propertyName2IndexList) (s_Report->csvStr += column.title) += ",";
}

void CSVReport::SetFileNamePre(const std::string& value) {
    s_Report->fileNamePre = value;
}

bool CSVReport::AnyCache(const std::string& path) {
    return s_Report->line_cache.contains(path);
}

void CSVReport::Output() {
    const Report& report = *s_Report;
    if (!Files::FolderExists(report.reportPath)) return;
    try {
        const std::string path = Paths::Join(report.reportPath, FileName());
        Files::WriteText(path, std::string(kByteOrderMark) + report.csvStr);
        // Stays inside the try, so a browser that fails to open is logged as well, although the
        // file is already written by then.
        OpenInFileBrowser(report.reportPath);
    } catch (const std::exception& failure) {
        Log::Error("CSVReport: {0}", failure.what());
    }
}

std::string CSVReport::csvStr() {
    return s_Report->csvStr;
}

int CSVReport::lineCount() {
    return s_Report->lineCount;
}

std::string CSVReport::reporttPath() {
    return s_Report->reportPath;
}

std::string CSVReport::fileNamePre() {
    return s_Report->fileNamePre;
}

int CSVReport::CellOf(const std::string& key) {
    const auto found = s_Report->propertyName2Index.find(key);
    return found == s_Report->propertyName2Index.end() ? -1 : found->second;
}

int CSVReport::IndexOf(const std::string& key) {
    if (s_Report->propertyName2Index.empty()) Fail("CSVReport.Init must run before a cell is set by its key");
    const int cell = CellOf(key);
    // The fallback key must be spelled just as in the column table, or unknown keys would yield -1
    // and SetValue would drop their text.
    return cell >= 0 ? cell : CellOf("invaild");
}

void CSVReport::AppendRow(const std::string& path, const std::string& row) {
    // The line break goes before the row because the title line ends without one; the report
    // therefore has none at its end. A repeated path adds another row, but the cache keeps the
    // first, and a row with an empty path is counted without being cached.
    Report& report = *s_Report;
    (report.csvStr += "\n") += row;
    ++report.lineCount;
    if (!path.empty()) report.line_cache.try_emplace(path, row);
}
