#pragma once

#include <string>
#include <utility>
#include <vector>

// `wordloom --define WORD`: prints the packaged offline definition of a word, for support and
// tests, without starting the game.
class DefineCommand {
public:
    // The entry as printed: the word (with the base form it is a form of), then one line per
    // sense, "  part: sense".
    static std::string format(const std::string& word, const std::string& baseForm,
                              const std::vector<std::pair<std::string, std::string>>& senses);
    // The process exit code: 0 with the entry on standard output, 1 with "no offline
    // definition" on standard error.
    static int run(const std::string& word, const char* argv0);
};
