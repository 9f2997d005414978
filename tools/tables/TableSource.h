#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A readable table source as authors write it: the four header lines of the table text form
// (column types, then three lines for people) and tab-separated rows. Checking it finds what
// the game's loader would silently accept or stop on — cells that are not of their column's
// type, repeated ids, stray cells — and names the file, line and column of each.
class TableSource {
public:
    TableSource(std::string path, std::string text);

    // Runs every check; true when the source is fit to ship.
    bool check();

    // "path:line:column: message", one per problem found by check().
    const std::vector<std::string>& errors() const { return errors_; }
    // The number of rows the game will read.
    int rowCount() const { return rowCount_; }
    const std::string& text() const { return text_; }

private:
    struct Line {
        int number;
        std::string_view text;
    };

    std::vector<Line> nonBlankLines() const;
    void checkTypeLine(const Line& line);
    void checkRow(const Line& line);
    void checkCell(int type, std::string_view text, const Line& line, int column);
    void addError(int line, int column, const std::string& message);

    std::string path_;
    std::string text_;
    std::vector<int> types_;
    std::vector<std::string> errors_;
    // Column-0 id → the line it first appeared on.
    std::map<std::int32_t, int> idLines_;
    int rowCount_ = 0;
};
