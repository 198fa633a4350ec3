#pragma once

#include "diagnostics/tools/reports/CSVReport.h"

#include <array>
#include <vector>

/// One row of the asset audit report: twelve text cells, some of them derived from the asset's path. The path's
/// elements are shared by all rows and belong to the one constructed last.
class CSVLine : public CSVReport {
public:
    static constexpr int kCells = 12;

    CSVLine();
    /// Splits the path; with `init` also sets the path cell and derives the folder name and the folder type.
    CSVLine(const std::string& path, bool init);

    std::array<std::string, kCells> line;

    /// The elements of the path of the row constructed last.
    static std::vector<std::string> pathNode();

    /// Every "/" becomes a backslash.
    void SetPath(const std::string& text);
    /// Empty text derives the folder name from the path.
    void SetFolderName(const std::string& text);
    /// Empty text takes the first element of the path that names a folder type, and keeps the cell when none does.
    void SetFileType(const std::string& text);
    void SetType(const std::string& text);
    void SetSize(const std::string& text);
    void SetVert(const std::string& text);
    void SetTriangle(const std::string& text);
    void SetMemory(const std::string& text);
    void SetLength(const std::string& text);
    void SetCompress(const std::string& text);
    /// An index outside the row is ignored.
    void SetValue(int index, const std::string& text);

    /// The cell of a column key, or that of "invaild" for any other key. Fails before CSVReport.Init.
    int Index(const std::string& key) const;
    /// Turns "/" into backslashes and splits there into the shared path elements.
    static void SplitPath(const std::string& path);
    /// The nearest folder above the file that is not a sub-type folder such as "Textures"; empty when there is none.
    static std::string GetFolderName(const std::string& path);
    static std::string GetFolderName();

    /// Appends the row to the report: `customLine`, or when that is empty the cells, each followed by ",". A cell
    /// that holds a comma, a double quote or a line break is quoted, so that it stays under its title. The first row
    /// for a path is remembered for AnyCache.
    void ApplyLine(const std::string& path, const std::string& customLine);

private:
    void SetCell(const std::string& key, const std::string& text);
};
