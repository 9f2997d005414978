#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scenefile/SceneFileDocument.h"
#include "engine/scenefile/SceneFileFactory.h"

namespace eg {

// Checks scene files against the rules the reader alone cannot know: the classes the game
// registers, member names unique within each owner file, timelines that end on the classes
// whose buttons wait for them, the "Disappear" timeline of dialogs that close, timelines of
// pooled items that each set the whole look (a reused item must not keep the look its last
// use left), and that every
// image and particle file named exists. It reads each file with the real reader, so whatever
// the reader rejects is reported too. The validator tool and the test of the shipped content
// both run it.
class SceneFileChecker {
public:
    struct ClassRule {
        SceneFileFactory::Kind kind = SceneFileFactory::Kind::NODE;
        bool finite = false;  // no timeline of the file may run for ever
        bool closes = false;  // the file needs a "Disappear" timeline
        bool pooled = false;  // reused items: each timeline sets everything any timeline sets
    };

    // Lines "Name kind [finite] [closes] [pooled]"; kind is node, layer or sprite; '#' starts a
    // comment. False (with the reason in `error`) for a malformed line.
    bool loadClasses(const std::string& text, std::string& error);
    void addClass(const std::string& name, ClassRule rule) { classes_[name] = rule; }

    // Every "*.ccbi" below `folder` (the game keeps its scene files in "ccbs") in the search
    // paths and the resource root, as the names the game asks for; a file in an earlier search
    // path hides one of the same name later.
    static std::vector<std::string> shippedFiles(const std::string& folder);

    // Checks one file, found through the search paths; findings accumulate.
    void check(const std::string& file);
    const std::vector<std::string>& findings() const { return findings_; }

private:
    void checkMembers(const SceneFileDocument& document);
    void checkTimelines(const SceneFileDocument& document);
    void checkPooledTracks(const SceneFileDocument& document);
    void checkFiles(const SceneFileDocument& document);
    void report(const std::string& file, const std::string& where, const std::string& what);

    std::map<std::string, ClassRule> classes_;
    std::vector<std::string> findings_;
};

}  // namespace eg
