#include "engine/scenefile/SceneFileChecker.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/ReleasePool.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/LayerNode.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileError.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/services/Files.h"

namespace eg {

namespace {

// Stand-ins for the game's classes: the checker needs each class's loader kind, not its code.
SceneFileFactory standIn(SceneFileFactory::Kind kind) {
    switch (kind) {
        case SceneFileFactory::Kind::LAYER:
            return {kind, [] { return create<LayerNode>(); }};
        case SceneFileFactory::Kind::SPRITE:
            return {kind, [] { return create<ImageNode>(); }};
        case SceneFileFactory::Kind::NODE:
            break;
    }
    // NODE leaves the switch and shares this return, which also gives the function a result for a
    // value outside the enum.
    return {kind, [] { return create<Node>(); }};
}

// Visits a node before its stencil subtree and then its children in file order, so the nodes of a
// stencil are checked like the rest. "First used at" messages depend on this order.
void forEachNode(const SceneFileDocument::Node& node,
                 const std::function<void(const SceneFileDocument::Node&)>& visit) {
    visit(node);
    if (node.stencil) {
        forEachNode(*node.stencil, visit);
    }
    for (const SceneFileDocument::Node& child : node.children) {
        forEachNode(child, visit);
    }
}

}  // namespace

// Stops at the first bad line and puts its number, counted from 1, in `error`; the rules of the
// lines before it stay in classes_. For example "Shop layer closes pooled" stores kind LAYER with
// closes and pooled true and finite false.
bool SceneFileChecker::loadClasses(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line. A line that holds just
        // a comment becomes empty, yields no name and is skipped, but still counts in `number`.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name;
        std::string kind;
        if (!(words >> name)) {
            continue;
        }
        ClassRule rule;
        // A name with nothing after it leaves `kind` empty and so ends in the unknown loader kind
        // error.
        words >> kind;
        if (kind == "node" || kind == "layer" || kind == "sprite") {
            rule.kind = kind == "node"    ? SceneFileFactory::Kind::NODE
                        : kind == "layer" ? SceneFileFactory::Kind::LAYER
                                          : SceneFileFactory::Kind::SPRITE;
        } else {
            error = "line " + std::to_string(number) + ": unknown loader kind \"" + kind + "\"";
            return false;
        }
        for (std::string flag; words >> flag;) {
            if (flag == "finite") {
                rule.finite = true;
            } else if (flag == "closes") {
                rule.closes = true;
            } else if (flag == "pooled") {
                rule.pooled = true;
            } else {
                error = "line " + std::to_string(number) + ": unknown flag \"" + flag + "\"";
                return false;
            }
        }
        // A name that comes up again replaces its earlier rule as a whole; flags are not merged.
        classes_[name] = rule;
    }
    return true;
}

std::vector<std::string> SceneFileChecker::shippedFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    const Files& files = Files::instance();
    std::vector<std::string> roots;
    for (const std::string& path : files.searchPaths()) {
        roots.push_back(fs::path(path).is_absolute() ? path : files.resourceRoot() + "/" + path);
    }
    roots.push_back(files.resourceRoot());
    // The set lists a name found under several roots once, and sorts the result so it does not
    // depend on the order of the directory walk.
    std::set<std::string> names;
    for (const std::string& root : roots) {
        const fs::path below = fs::path(root) / folder;
        // With an error_code, a missing folder is a plain false and not an exception, so a root
        // without `folder` is passed over.
        std::error_code error;
        if (!fs::is_directory(below, error)) {
            continue;
        }
        for (const auto& entry : fs::recursive_directory_iterator(below, error)) {
            if (entry.is_regular_file() && entry.path().extension() == ".ccbi") {
                // Names are relative to the root, not to `folder`, and use forward slashes: with
                // root /game, the file /game/ccbs/ui/Shop.ccbi becomes "ccbs/ui/Shop.ccbi".
                names.insert(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    return {names.begin(), names.end()};
}

// The registry is local and filled anew for each file, so rules added between two calls count and
// the shared registry stays as it was.
void SceneFileChecker::check(const std::string& file) {
    SceneClassRegistry registry;
    for (const auto& [name, rule] : classes_) {
        registry.add(name, standIn(rule.kind));
    }
    SceneFileReader reader(registry);
    const auto document = reader.loadFile(file);
    if (!document || !reader.build(*document, {720.0f, 1280.0f})) {
        findings_.push_back(reader.error());
        ReleasePool::instance().drain();
        return;
    }
    // Releases what was autoreleased while the file was read and built, as the failure path above
    // does too, so nodes do not pile up over a long run. The checks below need the document, not
    // the nodes.
    ReleasePool::instance().drain();
    checkMembers(*document);
    checkTimelines(*document);
    checkFiles(*document);
}

// Embedded files are owners of their own, so only this file's nodes count.
void SceneFileChecker::checkMembers(const SceneFileDocument& document) {
    std::map<std::string, std::string> firstUse;
    forEachNode(document.root, [&](const SceneFileDocument::Node& node) {
        if (node.member.empty()) {
            return;
        }
        // emplace leaves an existing entry alone, so a third use is also reported against the
        // first one.
        const auto [first, isNew] = firstUse.emplace(node.member, node.path);
        if (!isNew) {
            report(document.fileName, node.path,
                   "member \"" + node.member + "\" is used twice in this file (first at " +
                       first->second + ")");
        }
    });
}

void SceneFileChecker::checkTimelines(const SceneFileDocument& document) {
    // The class of the root node alone decides which timeline rules apply; a root class without an
    // entry has none.
    const auto rule = classes_.find(document.root.className);
    if (rule == classes_.end()) {
        return;
    }
    if (rule->second.closes && !document.findTimeline("Disappear")) {
        report(document.fileName, "timelines",
               "a dialog that closes needs a \"Disappear\" timeline");
    }
    if (rule->second.pooled) {
        checkPooledTracks(document);
    }
    if (!rule->second.finite) {
        return;
    }
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        // Follows the chain of `next` names until one is empty or repeats. With A to B to C to B,
        // the walk from A has seen A, B and C when B returns, and A is reported once; B and C get
        // reports of their own. The set is also what ends the walk on a loop.
        std::set<std::string> seen{timeline.name};
        for (const SceneFileDocument::Timeline* step = &timeline; !step->next.empty();) {
            if (!seen.insert(step->next).second) {
                report(document.fileName, timeline.path,
                       "timeline \"" + timeline.name + "\" never ends (its chain returns to \"" +
                           step->next + "\"); " + document.root.className +
                           " needs finite timelines");
                break;
            }
            // The loop reads `step` without a null test, so `next` must name a timeline of the
            // document; SceneFileParser::checkReferences enforces that.
            step = document.findTimeline(step->next);
        }
    }
}

// Every timeline keys every (node, property) pair that some timeline of the file keys.
void SceneFileChecker::checkPooledTracks(const SceneFileDocument& document) {
    using Keyed = std::pair<std::string, SceneFileDocument::Property>;
    // Indexed by the value of SceneFileDocument::Property, so the entries must keep the order and
    // number of that enum.
    static const char* const names[] = {"position", "scale",   "rotation", "opacity",
                                        "color",    "visible", "image"};
    // Needs two passes, since a later timeline may add a pair that an earlier one lacks. If "In"
    // keys position and opacity of "icon" and "Out" keys opacity alone, "Out" is reported for
    // position.
    std::set<Keyed> all;
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        for (const SceneFileDocument::Track& track : timeline.tracks) {
            all.emplace(track.nodeId, track.property);
        }
    }
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        std::set<Keyed> own;
        for (const SceneFileDocument::Track& track : timeline.tracks) {
            own.emplace(track.nodeId, track.property);
        }
        for (const Keyed& keyed : all) {
            if (own.count(keyed) == 0) {
                report(document.fileName, timeline.path,
                       "timeline \"" + timeline.name + "\" of a pooled item leaves \"" +
                           keyed.first + "\" " + names[static_cast<int>(keyed.second)] +
                           " as the last timeline left it");
            }
        }
    }
}

void SceneFileChecker::checkFiles(const SceneFileDocument& document) {
    const Files& files = Files::instance();
    // An empty path means that nothing was named there, which is allowed; an empty result of the
    // lookup counts as not found.
    auto require = [&](const std::string& path, const std::string& where) {
        if (!path.empty() && files.fullPathForFilename(path).empty()) {
            report(document.fileName, where, "file \"" + path + "\" not found");
        }
    };
    forEachNode(document.root, [&](const SceneFileDocument::Node& node) {
        require(node.image, node.path + "/image");
        for (const auto& state : node.states) {
            if (state) {
                require(state->background, node.path + "/states");
            }
        }
        for (const std::string& image : node.itemImages) {
            require(image, node.path);
        }
        // `file` is also filled for nodes of class "File"; this lookup is for particle files.
        if (node.className == "Particles") {
            require(node.file, node.path + "/file");
        }
    });
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        for (const SceneFileDocument::Track& track : timeline.tracks) {
            if (track.property == SceneFileDocument::Property::IMAGE) {
                // parseKey stores the value of an image key in `text`, so each key may name a
                // different file.
                for (const SceneFileDocument::Key& key : track.keys) {
                    require(key.text, track.path);
                }
            }
        }
    }
}

// Builds the error object for its message and does not throw it, so the check can go on to the
// next problem.
void SceneFileChecker::report(const std::string& file, const std::string& where,
                              const std::string& what) {
    findings_.push_back(SceneFileError(file, where, what).what());
}

}  // namespace eg
