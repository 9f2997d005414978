#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The offline definitions of the words the game accepts: one or two short senses per word
// with their part of speech, from the packaged definitions table. The table is read on the
// first look-up, not at start, so a player who never asks pays nothing for it. Its lines are
// sorted by word, so the loaded text stays as it is and a look-up is a binary search over
// the line starts.
class WordDefinitions {
public:
    static constexpr const char* FILE_NAME = "definitions.tsv";

    struct Sense {
        std::string partOfSpeech;
        std::string text;
    };
    struct Entry {
        std::string word;
        // The dictionary form the senses belong to ("walk" for "walked"); empty when it is
        // the word itself.
        std::string baseForm;
        std::vector<Sense> senses;
    };

    // The table of the packaged file, read through the file service.
    static WordDefinitions& shared();

    // The entry of `word` (letters compared without case); none when the table has no entry
    // or cannot be read.
    std::optional<Entry> find(const std::string& word);
    bool isLoaded() const { return m_loaded; }
    // Drops the loaded table; the next look-up reads the file again.
    void unload();

    // One table line: word, base form, then pairs of part of speech and sense, tab-separated.
    // None for a comment, a blank line or a line without a sense.
    static std::optional<Entry> parseLine(std::string_view line);

private:
    WordDefinitions() = default;

    void load();
    std::string_view lineAt(std::size_t index) const;
    static std::string_view wordOf(std::string_view line);

    bool m_loaded = false;
    std::string m_text;
    std::vector<std::uint32_t> m_lineStarts;
};
