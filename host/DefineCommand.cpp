/*
 * Looks a word up in the packaged definitions and prints it, with `run` pointing the file service
 * at the resources before the lookup and leaving the layout to `format`.
 */
#include "host/DefineCommand.h"

#include <cstdio>
#include <optional>

#include "engine/services/Files.h"
#include "host/ResourceRoot.h"
#include "table/WordDefinitions.h"

// The word "ran" with base form "run" and one sense {"verb", "moved fast"} gives "ran (a form of
// run)", then "  verb: moved fast". An empty `baseForm` leaves out the bracket, and every line
// ends with a line break.
std::string DefineCommand::format(const std::string& word, const std::string& baseForm,
                                  const std::vector<std::pair<std::string, std::string>>& senses) {
    std::string out = word;
    if (!baseForm.empty()) {
        out += " (a form of " + baseForm + ")";
    }
    out += "\n";
    for (const auto& [part, text] : senses) {
        out += "  " + part + ": " + text + "\n";
    }
    return out;
}

int DefineCommand::run(const std::string& word, const char* argv0) {
    eg::Files& files = eg::Files::instance();
    files.setResourceRoot(ResourceRoot::locate(argv0));
    files.setSearchPaths({"respub", "common_respub"});
    const std::optional<WordDefinitions::Entry> entry = WordDefinitions::shared().find(word);
    if (!entry) {
        std::fprintf(stderr, "wordloom: no offline definition of '%s'\n", word.c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> senses;
    for (const WordDefinitions::Sense& sense : entry->senses) {
        senses.emplace_back(sense.partOfSpeech, sense.text);
    }
    std::fputs(format(entry->word, entry->baseForm, senses).c_str(), stdout);
    return 0;
}
