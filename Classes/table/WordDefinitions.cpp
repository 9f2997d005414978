/*
 * Answers word look-ups from one text held in memory, with an index of line offsets beside it. The
 * first find() calls load(), which fills both; find() then searches the index by comparing the
 * first cell of each probed line, and parseLine() copies the matching line into an Entry. Views
 * into the text stay inside these methods, so a returned Entry remains valid after unload().
 */
#include "table/WordDefinitions.h"

#include <algorithm>

#include "base/Logger.h"
#include "engine/services/Files.h"

namespace {

const Logger& logger() {
    static const Logger instance("WordDefinitions");
    return instance;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // For the last cell `tab` is npos and the count becomes huge; substr cuts it at the line's
        // end. An empty line gives one empty cell.
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) {
            return cells;
        }
        start = tab + 1;
    }
}

std::string lowerAscii(const std::string& word) {
    std::string lower = word;
    // Changes A to Z only, whatever the locale, so the bytes of other letters pass unchanged.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lower;
}

}  // namespace

WordDefinitions& WordDefinitions::shared() {
    static WordDefinitions definitions;
    return definitions;
}

std::optional<WordDefinitions::Entry> WordDefinitions::find(const std::string& word) {
    if (!m_loaded) {
        load();
    }
    const std::string key = lowerAscii(word);
    // A lower-bound search: the lines before `first` have words below the key, and the answer is
    // among the next `count` lines or just after them. Only the key is lowered, so the table must
    // hold its words in lower case and in byte order.
    auto first = m_lineStarts.begin();
    std::size_t count = m_lineStarts.size();
    while (count > 0) {
        const std::size_t half = count / 2;
        const auto middle = first + static_cast<std::ptrdiff_t>(half);
        const std::size_t index = static_cast<std::size_t>(middle - m_lineStarts.begin());
        if (wordOf(lineAt(index)) < key) {
            first = middle + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (first == m_lineStarts.end()) {
        return std::nullopt;
    }
    const std::string_view line = lineAt(static_cast<std::size_t>(first - m_lineStarts.begin()));
    // The search stops at the first word not below the key, which may be another word: with no
    // "walk" in the table it can stop at "walked".
    if (wordOf(line) != key) {
        return std::nullopt;
    }
    return parseLine(line);
}

void WordDefinitions::unload() {
    m_loaded = false;
    m_text.clear();
    m_text.shrink_to_fit();
    m_lineStarts.clear();
    m_lineStarts.shrink_to_fit();
}

std::optional<WordDefinitions::Entry> WordDefinitions::parseLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (line.empty() || line.front() == '#') {
        return std::nullopt;
    }
    const std::vector<std::string_view> cells = splitTabs(line);
    if (cells.size() < 4 || cells[0].empty()) {
        return std::nullopt;
    }
    Entry entry{std::string(cells[0]), std::string(cells[1]), {}};
    // Cells are taken in pairs from index 2. Five cells give one pair, 2 and 3, and the unpaired
    // fifth is ignored.
    for (std::size_t i = 2; i + 1 < cells.size(); i += 2) {
        if (!cells[i].empty() && !cells[i + 1].empty()) {
            entry.senses.push_back({std::string(cells[i]), std::string(cells[i + 1])});
        }
    }
    if (entry.senses.empty()) {
        return std::nullopt;
    }
    return entry;
}

// Keeps the start of every entry line. A table out of word order would make look-ups miss,
// so it is refused as a whole rather than half used.
void WordDefinitions::load() {
    // Set before reading, so that a missing or refused table is not read again on each look-up;
    // only unload() allows another try.
    m_loaded = true;
    m_text = eg::Files::instance().getStringFromFile(FILE_NAME);
    m_lineStarts.clear();
    std::string_view previous;
    for (std::size_t start = 0; start < m_text.size();) {
        std::size_t end = m_text.find('\n', start);
        if (end == std::string::npos) {
            end = m_text.size();
        }
        const std::string_view line(m_text.data() + start, end - start);
        if (!line.empty() && line.front() != '#') {
            const std::string_view word = wordOf(line);
            // An equal word is refused as well, so each word has at most one line.
            if (!m_lineStarts.empty() && word <= previous) {
                logger().error("the definitions table is not in word order at '%.*s'",
                               static_cast<int>(word.size()), word.data());
                m_lineStarts.clear();
                return;
            }
            m_lineStarts.push_back(static_cast<std::uint32_t>(start));
            previous = word;
        }
        start = end + 1;
    }
    if (m_lineStarts.empty()) {
        logger().warn("no definitions in %s", FILE_NAME);
    }
}

std::string_view WordDefinitions::lineAt(std::size_t index) const {
    const std::size_t start = m_lineStarts[index];
    std::size_t end = m_text.find('\n', start);
    if (end == std::string::npos) {
        end = m_text.size();
    }
    return std::string_view(m_text).substr(start, end - start);
}

std::string_view WordDefinitions::wordOf(std::string_view line) {
    return line.substr(0, line.find('\t'));
}
