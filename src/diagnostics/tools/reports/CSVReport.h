#pragma once

#include "engine/base/Ref.h"

#include <string>

/// The asset audit report: comma-separated text with Chinese column titles, built row by row by an audit tool and
/// written as "report_yyyyMMdd_HHmmss.csv" into a report folder. There is one report for the process; its rows are
/// CSVLine. Everything runs on the main thread.
class CSVReport : public Engine::Counted {
public:
    /// The number of cells of a row.
    int line_length = 12;

    /// Starts a new report in that folder, with the title row; the count of applied rows goes on.
    static void Init(const std::string& reportPath, const std::string& fileNamePre);
    /// Forgets which paths have a row.
    static void ClearCache();
    /// Appends the eleven titles, each followed by ",".
    static void WriteTitle();
    /// A prefix replaces "report" in the file name.
    static void SetFileNamePre(const std::string& value);
    /// Whether a row was applied for the path since the last Init or ClearCache.
    static bool AnyCache(const std::string& path);
    /// Writes the report so far as UTF-8 with a byte-order mark, replacing a file of the same name, and opens the
    /// folder in the desktop's file browser. A missing folder writes nothing; a failure is logged as an error.
    static void Output();

    /// The report text built so far.
    static std::string csvStr();
    /// Rows applied since the process started.
    static int lineCount();
    static std::string reporttPath();
    static std::string fileNamePre();

protected:
    /// The cell of a column key, and -1 for one outside the table.
    static int CellOf(const std::string& key);
    /// Throws when Init has not run, since no cell can be found by its key before.
    static int IndexOf(const std::string& key);
    static void AppendRow(const std::string& path, const std::string& row);
};
