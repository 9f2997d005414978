// Index:
//   [SECTION] document
//   [SECTION] nodes
//   [SECTION] timelines
//   [SECTION] cross references
//   [SECTION] values
#include "engine/scenefile/SceneFileParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/core/JsonTree.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileError.h"

namespace eg {

namespace {

using Keys = std::vector<std::string_view>;

// Keys accepted on nodes of all kinds but "File". "comment" is in the list so that files may carry
// notes: checkKeys lets it pass and nothing reads its value. The views point at string literals,
// which live as long as the program.
const Keys COMMON_KEYS = {
    "class",  "id",       "member",  "name",           "position",    "anchor", "size",
    "scale",  "rotation", "visible", "opacity",        "color",       "tag",    "z",
    "custom", "children", "comment", "cascadeOpacity", "cascadeColor"};
// A "File" node has its own list instead of the common one plus extras, because it takes neither
// "custom" nor "children"; either of them there is an unknown key.
const Keys FILE_KEYS = {"class", "id",    "member",   "name",    "position",       "anchor",
                        "size",  "scale", "rotation", "visible", "opacity",        "color",
                        "tag",   "z",     "file",     "comment", "cascadeOpacity", "cascadeColor"};

// Keys each kind adds to the common ones; registered classes use the row of their loader kind.
const std::map<std::string, Keys>& kindKeys() {
    // Capitalised rows are built-in class names, and the lower-case rows "node", "layer" and
    // "sprite" are what kindOf returns for registered classes. parseNode looks a row up with at(),
    // so a built-in name other than "File" needs a row here even when it adds no keys, or
    // std::out_of_range escapes instead of a SceneFileError.
    static const std::map<std::string, Keys> KEYS = {
        {"Node", {}},
        {"Layer", {}},
        {"ColorLayer", {}},
        {"Menu", {}},
        {"node", {}},
        {"layer", {}},
        {"Sprite", {"image", "blend"}},
        {"sprite", {"image", "blend"}},
        {"NineSlice", {"image", "insets", "preferredSize", "blend"}},
        {"Label",
         {"text", "font", "fontSize", "fitWidth", "fitGroup", "dimensions", "hAlign", "vAlign"}},
        {"Button",
         {"states", "enabled", "swallow", "preferredSize", "titleFont", "titleFontSize", "callback",
          "events"}},
        {"MenuItem", {"normal", "selected", "disabled", "enabled", "callback"}},
        {"Particles", {"file", "blend"}},
        {"Clipping", {"stencil", "alphaThreshold", "inverted"}},
    };
    return KEYS;
}

const std::map<std::string, SceneFileDocument::Property>& propertyNames() {
    using P = SceneFileDocument::Property;
    // The spellings a track may use for its "property". A new Property value needs an entry here,
    // a case in parseKey and a name in SceneFileChecker::checkPooledTracks.
    static const std::map<std::string, P> NAMES = {
        {"position", P::POSITION}, {"scale", P::SCALE}, {"rotation", P::ROTATION},
        {"opacity", P::OPACITY},   {"color", P::COLOR}, {"visible", P::VISIBLE},
        {"image", P::IMAGE}};
    return NAMES;
}

// Folds each run of spaces, tabs and line breaks into one space and trims both ends, so that a
// JSON error of several lines fits into a single message: "a\n  b\n" becomes "a b".
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' || c == '\t' || c == '\r') {
            c = ' ';
        }
        if (c == ' ' && (out.empty() || out.back() == ' ')) {
            continue;
        }
        out += c;
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// Accepts the text only if the whole of it is one finite number. from_chars stops quietly at the
// first character it cannot use, so the test of result.ptr is what rejects "50x"; isfinite rejects
// "inf" and "nan", which from_chars does read. Leading spaces fail as well. `out` is meaningful
// only when this returns true.
bool parseFloat(std::string_view text, float& out) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(out);
}

// One lookup for a key: the member, or null when absent.
const JsonTree::Value* field(const JsonTree::Value& json, std::string_view key) {
    return json.find(key);
}

// A bound for messages: "255", "0.5".
std::string compact(float value) {
    std::string text = std::to_string(value);
    // to_string writes six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". The point
    // stops the trimming, which keeps the zeros of whole numbers: "100000.000000" becomes
    // "100000." and then "100000".
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

// `lookup` may be empty; kindOf then knows the built-in classes and rejects all other names.
SceneFileParser::SceneFileParser(std::string fileName, ClassLookup lookup)
    : fileName_(std::move(fileName)), lookup_(std::move(lookup)) {}

// [SECTION] document

SceneFileDocument SceneFileParser::parse(std::string_view source) const {
    // The JsonValue references passed around below point into this tree, which ends with the call.
    // The document can outlive it because text() copies each string out. Any content error leaves
    // through fail() as an exception, so a caller gets a complete document or none.
    JsonTree tree;
    std::string errors;
    if (!tree.parse(source, &errors)) {
        fail("", "not valid JSON: " + oneLine(errors));
    }
    const JsonValue& json = tree.root();
    requireObject(json, "document");
    checkKeys(json, "document", {"scene", "root", "timelines", "autoPlay", "comment"});
    // The presence test comes first so that a missing "scene" gets the version message; one that
    // is not an integer gets the message of integer().
    if (!json.isMember("scene") || integer(json["scene"], "scene") != 1) {
        fail("scene", "the format version must be 1");
    }
    if (!json.isMember("root")) {
        fail("document", "missing \"root\"");
    }

    SceneFileDocument document;
    document.fileName = fileName_;
    parseNode(json["root"], "root", document.root);
    if (const JsonValue* value = field(json, "timelines")) {
        const JsonValue& timelines = *value;
        if (!timelines.isArray()) {
            fail("timelines", "must be an array");
        }
        for (std::size_t i = 0; i < timelines.size(); ++i) {
            document.timelines.push_back(
                parseTimeline(timelines[i], "timelines[" + std::to_string(i) + "]"));
        }
    }
    if (const JsonValue* value = field(json, "autoPlay")) {
        document.autoPlay = text(*value, "autoPlay");
    }
    // Must come last: tracks refer to node ids, and "next" and "autoPlay" to timelines that may
    // stand anywhere in the file.
    checkReferences(document);
    return document;
}

// [SECTION] nodes

void SceneFileParser::parseNode(const JsonValue& json, const std::string& basePath,
                                Node& node) const {
    // Fills `node` in place and calls itself for children and, through parseKindKeys, for a
    // stencil. The class is settled before the keys are checked, because the kind decides which
    // keys are allowed, and the keys are checked before any is read, because parseKindKeys does
    // not ask whether a key suits the kind.
    requireObject(json, basePath);
    node.path = basePath;
    // The first label that is a non-empty string wins, so "member" goes before "id". A label of
    // another type is passed over here and rejected by text() in parseCommonKeys. The path has to
    // be complete before the calls below use it in their messages.
    for (const char* label : {"member", "id"}) {
        const JsonValue* value = field(json, label);
        if (value && value->isString() && !value->asString().empty()) {
            node.path.append("{").append(value->asString()).append("}");
            break;
        }
    }
    if (const JsonValue* value = field(json, "class")) {
        node.className = text(*value, node.path + "/class");
    }
    const std::string kind = kindOf(node.className, node.path);
    // kindOf returns "File" only when it is a built-in name; such a node names another scene file
    // in "file".
    if (kind == "File") {
        checkKeys(json, node.path, FILE_KEYS);
    } else {
        // Works on a copy, since the common list is shared by all nodes.
        Keys allowed = COMMON_KEYS;
        const Keys& extra = kindKeys().at(kind);
        allowed.insert(allowed.end(), extra.begin(), extra.end());
        checkKeys(json, node.path, allowed);
    }
    parseCommonKeys(json, node);
    parseKindKeys(json, kind, node);
    if (const JsonValue* value = field(json, "custom")) {
        parseCustom(*value, node.path + "/custom", node);
    }
    if (const JsonValue* value = field(json, "children")) {
        const JsonValue& children = *value;
        if (!children.isArray()) {
            fail(node.path + "/children", "must be an array");
        }
        // Sized once before the recursion, so the reference to each child stays valid while it is
        // filled; a nested call resizes just the list of its own node. An empty array gives no
        // children and is no error.
        node.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            parseNode(children[i], node.path + "/children[" + std::to_string(i) + "]",
                      node.children[i]);
        }
    }
}

// A key that is absent leaves its optional empty, so whoever builds the node can tell "not set"
// from a value of zero or false. The strings have no such difference: an absent "id" and an empty
// one read alike.
void SceneFileParser::parseCommonKeys(const JsonValue& json, Node& node) const {
    const std::string& p = node.path;
    if (const JsonValue* value = field(json, "id")) {
        node.id = text(*value, p + "/id");
    }
    if (const JsonValue* value = field(json, "member")) {
        node.member = text(*value, p + "/member");
    }
    if (const JsonValue* value = field(json, "name")) {
        node.name = text(*value, p + "/name");
    }
    if (const JsonValue* value = field(json, "position")) {
        node.position = point(*value, p + "/position");
    }
    if (const JsonValue* value = field(json, "anchor")) {
        node.anchor = pair(*value, p + "/anchor");
    }
    if (const JsonValue* value = field(json, "size")) {
        node.size = size(*value, p + "/size");
    }
    if (const JsonValue* value = field(json, "scale")) {
        node.scale = scale(*value, p + "/scale");
    }
    if (const JsonValue* value = field(json, "rotation")) {
        node.rotation = number(*value, p + "/rotation");
    }
    if (const JsonValue* value = field(json, "visible")) {
        node.visible = boolean(*value, p + "/visible");
    }
    if (json.isMember("opacity")) {
        // The range is checked before the cast, so the rounded value always fits into a byte.
        // Halves round up: 127.5 becomes 128.
        node.opacity = static_cast<std::uint8_t>(
            std::lround(numberIn(json["opacity"], p + "/opacity", 0.0f, 255.0f)));
    }
    if (const JsonValue* value = field(json, "color")) {
        node.color = color(*value, p + "/color");
    }
    if (const JsonValue* value = field(json, "cascadeOpacity")) {
        node.cascadeOpacity = boolean(*value, p + "/cascadeOpacity");
    }
    if (const JsonValue* value = field(json, "cascadeColor")) {
        node.cascadeColor = boolean(*value, p + "/cascadeColor");
    }
    if (const JsonValue* value = field(json, "tag")) {
        node.tag = integer(*value, p + "/tag");
    }
    if (const JsonValue* value = field(json, "z")) {
        node.z = integer(*value, p + "/z");
    }
}

// Looks for the keys of all kinds one after another without asking for the kind. That works
// because checkKeys has already rejected those that do not belong to it, so for a label the button
// keys are simply absent. A new key needs an entry in kindKeys as well as a line here.
void SceneFileParser::parseKindKeys(const JsonValue& json, const std::string& kind,
                                    Node& node) const {
    const std::string& p = node.path;
    auto optionalText = [&](const char* key, std::string& out) {
        if (const JsonValue* value = field(json, key)) {
            out = text(*value, p + "/" + key);
        }
    };
    optionalText("image", node.image);
    optionalText("font", node.font);
    optionalText("titleFont", node.titleFont);
    optionalText("callback", node.callback);
    // The order of the three slots is that of Node::itemImages. These keys belong to a menu item;
    // the states of a button have similar names but sit inside "states".
    optionalText("normal", node.itemImages[0]);
    optionalText("selected", node.itemImages[1]);
    optionalText("disabled", node.itemImages[2]);
    optionalText("file", node.file);
    // An absent key and an empty text end in the same error.
    if ((kind == "File" || kind == "Particles") && node.file.empty()) {
        fail(p, "missing \"file\"");
    }
    if (const JsonValue* value = field(json, "blend")) {
        node.blend = blend(*value, p + "/blend");
    }
    if (const JsonValue* value = field(json, "insets")) {
        node.insets = insets(*value, p + "/insets");
    }
    if (const JsonValue* value = field(json, "preferredSize")) {
        node.preferredSize = size(*value, p + "/preferredSize");
    }
    if (const JsonValue* value = field(json, "text")) {
        node.text = text(*value, p + "/text");
    }
    if (const JsonValue* value = field(json, "fontSize")) {
        node.fontSize = numberIn(*value, p + "/fontSize", 1.0f, 1000.0f);
    }
    if (const JsonValue* value = field(json, "titleFontSize")) {
        node.titleFontSize = numberIn(*value, p + "/titleFontSize", 1.0f, 1000.0f);
    }
    if (const JsonValue* value = field(json, "fitWidth")) {
        node.fitWidth = numberIn(*value, p + "/fitWidth", 1.0f, 100000.0f);
    }
    if (const JsonValue* value = field(json, "fitGroup")) {
        node.fitGroup = text(*value, p + "/fitGroup");
    }
    if (const JsonValue* value = field(json, "dimensions")) {
        node.dimensions = size(*value, p + "/dimensions");
    }
    if (const JsonValue* value = field(json, "hAlign")) {
        // Both directions share one enum: "left" and "bottom" become START, "right" and "top"
        // become END.
        node.hAlign = align(*value, p + "/hAlign", "left", "right");
    }
    if (const JsonValue* value = field(json, "vAlign")) {
        node.vAlign = align(*value, p + "/vAlign", "bottom", "top");
    }
    if (const JsonValue* value = field(json, "states")) {
        parseButtonStates(*value, p + "/states", node);
    }
    if (const JsonValue* value = field(json, "enabled")) {
        node.enabled = boolean(*value, p + "/enabled");
    }
    if (const JsonValue* value = field(json, "swallow")) {
        node.swallow = boolean(*value, p + "/swallow");
    }
    // Without "events" the mask keeps the default of Node, which is touchUpInside alone.
    if (const JsonValue* value = field(json, "events")) {
        node.eventMask = parseEventMask(*value, p + "/events");
    }
    if (json.isMember("stencil")) {
        // The stencil is a full node with a subtree of its own, parsed by the same rules. It sits
        // behind a pointer because a Node cannot hold another Node by value.
        node.stencil = std::make_unique<Node>();
        parseNode(json["stencil"], p + "/stencil", *node.stencil);
    }
    if (const JsonValue* value = field(json, "alphaThreshold")) {
        node.alphaThreshold = numberIn(*value, p + "/alphaThreshold", 0.0f, 1.0f);
    }
    if (const JsonValue* value = field(json, "inverted")) {
        node.inverted = boolean(*value, p + "/inverted");
    }
}

// Fills the states that are present and leaves the others as empty optionals, so a state given as
// an empty object still differs from one left out. Inside a state, too, a missing title stays
// apart from an empty one.
void SceneFileParser::parseButtonStates(const JsonValue& json, const std::string& path,
                                        Node& node) const {
    requireObject(json, path);
    checkKeys(json, path, {"normal", "highlighted", "disabled", "comment"});
    // The position in this list is the index into Node::states, so the order must stay normal,
    // highlighted, disabled.
    const char* names[] = {"normal", "highlighted", "disabled"};
    for (std::size_t i = 0; i < node.states.size(); ++i) {
        if (!json.isMember(names[i])) {
            continue;
        }
        const std::string p = path + "/" + names[i];
        const JsonValue& state = requireObject(json[names[i]], p);
        checkKeys(state, p, {"background", "insets", "title", "titleColor", "comment"});
        SceneFileDocument::ButtonState out;
        if (const JsonValue* value = field(state, "background")) {
            out.background = text(*value, p + "/background");
        }
        if (const JsonValue* value = field(state, "insets")) {
            out.insets = insets(*value, p + "/insets");
        }
        if (const JsonValue* value = field(state, "title")) {
            out.title = text(*value, p + "/title");
        }
        if (const JsonValue* value = field(state, "titleColor")) {
            out.titleColor = color(*value, p + "/titleColor");
        }
        node.states[i] = std::move(out);
    }
}

// Turns event names into bits by their place in CONTROL_EVENT_NAMES. ["touchDown",
// "touchUpInside"] sets bits 0 and 5 and gives 33; a name listed twice changes nothing. An empty
// list is an error, so the result is never 0.
std::uint32_t SceneFileParser::parseEventMask(const JsonValue& json,
                                              const std::string& path) const {
    const auto& names = SceneFileDocument::CONTROL_EVENT_NAMES;
    if (json.isString() && json.asString() == "all") {
        // Nine names give 512 - 1 = 511, the lowest nine bits all set.
        return (1u << names.size()) - 1;
    }
    if (!json.isArray() || json.empty()) {
        fail(path, "must be \"all\" or a non-empty list of control events");
    }
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string name = text(json[i], path + "[" + std::to_string(i) + "]");
        std::size_t bit = 0;
        while (bit < names.size() && name != names[bit]) {
            ++bit;
        }
        if (bit == names.size()) {
            fail(path, "unknown control event \"" + name + "\"");
        }
        mask |= 1u << bit;
    }
    return mask;
}

// Each member of "custom" is an object with a single member whose key names the type: "speed":
// {"float": 1.5} adds the pair "speed" and 1.5. All names count as properties here, so "comment"
// has no special meaning at this level.
void SceneFileParser::parseCustom(const JsonValue& json, const std::string& path,
                                  Node& node) const {
    requireObject(json, path);
    // In the order of their names, as the node's owner has always received them.
    std::vector<const JsonValue*> members;
    for (const JsonValue& member : json) {
        members.push_back(&member);
    }
    // Sorts pointers, because the values are const and stay in the JSON tree.
    std::sort(members.begin(), members.end(),
              [](const JsonValue* a, const JsonValue* b) { return a->key() < b->key(); });
    for (const JsonValue* member : members) {
        const std::string name(member->key());
        const std::string p = path + "/" + name;
        const JsonValue& typed = requireObject(*member, p);
        // Has to come before typed[0] is read, which needs a first member; it also turns down an
        // object that gives two types at once.
        if (typed.size() != 1) {
            fail(p, "must hold exactly one of \"int\", \"float\", \"bool\", \"string\"");
        }
        const std::string_view type = typed[0].key();
        const JsonValue& value = typed[0];
        if (type == "int") {
            node.custom.emplace_back(name, integer(value, p + "/int"));
        } else if (type == "float") {
            // number() takes any numeric value, so the type written in the file decides what is
            // stored and not the look of the literal.
            node.custom.emplace_back(name, number(value, p + "/float"));
        } else if (type == "bool") {
            node.custom.emplace_back(name, boolean(value, p + "/bool"));
        } else if (type == "string") {
            node.custom.emplace_back(name, text(value, p + "/string"));
        } else {
            fail(p, "unknown custom property type \"" + std::string(type) + "\"");
        }
    }
}

// Maps a class name to its row in kindKeys. A built-in class is its own kind; a registered one is
// reduced to the loader kind the lookup reports, so a game class of kind SPRITE gives "sprite" and
// may have an "image". checkReferences uses the same answer to find out which nodes can take image
// tracks.
std::string SceneFileParser::kindOf(const std::string& className, const std::string& path) const {
    if (SceneClassRegistry::isBuiltIn(className)) {
        return className;
    }
    // An empty lookup_ gives nullopt as an unknown name does, so both end in the same error.
    const std::optional<SceneFileFactory::Kind> kind = lookup_ ? lookup_(className) : std::nullopt;
    if (!kind) {
        fail(path, "unknown class \"" + className + "\"");
    }
    switch (*kind) {
        case SceneFileFactory::Kind::LAYER:
            return "layer";
        case SceneFileFactory::Kind::SPRITE:
            return "sprite";
        case SceneFileFactory::Kind::NODE:
            break;
    }
    return "node";
}

// [SECTION] timelines

SceneFileDocument::Timeline SceneFileParser::parseTimeline(const JsonValue& json,
                                                           const std::string& basePath) const {
    // Reads the name before checking the other keys, so that messages about the rest can carry it,
    // as in "timelines[0]{Appear}/length". The length has to be known before the tracks, callbacks
    // and sounds, because it limits their times.
    requireObject(json, basePath);
    SceneFileDocument::Timeline timeline;
    timeline.path = basePath;
    if (!json.isMember("name")) {
        fail(basePath, "missing \"name\"");
    }
    timeline.name = text(json["name"], basePath + "/name");
    timeline.path += "{" + timeline.name + "}";
    const std::string& p = timeline.path;
    checkKeys(json, p, {"name", "length", "next", "tracks", "callbacks", "sounds", "comment"});
    if (!json.isMember("length")) {
        fail(p, "missing \"length\"");
    }
    timeline.length = numberIn(json["length"], p + "/length", 0.0f, 3600.0f);
    if (const JsonValue* value = field(json, "next")) {
        timeline.next = text(*value, p + "/next");
        // The presence of "next" is what counts here, so even an empty text needs a length above
        // 0. checkReferences later takes an empty `next` as no chain.
        if (timeline.length <= 0.0f) {
            fail(p + "/next", "a timeline that chains to another needs a length above 0");
        }
    }
    if (const JsonValue* value = field(json, "tracks")) {
        const JsonValue& tracks = *value;
        if (!tracks.isArray()) {
            fail(p + "/tracks", "must be an array");
        }
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            timeline.tracks.push_back(
                parseTrack(tracks[i], p + "/tracks[" + std::to_string(i) + "]", timeline.length));
        }
    }
    if (json.isMember("callbacks")) {
        timeline.callbacks =
            parseEvents(json["callbacks"], p + "/callbacks", "name", timeline.length);
    }
    if (const JsonValue* value = field(json, "sounds")) {
        timeline.sounds = parseEvents(*value, p + "/sounds", "file", timeline.length);
    }
    return timeline;
}

// `length` is that of the timeline and is handed on to parseKey as the latest time allowed. The
// node id is only stored here; checkReferences finds out whether a node has it.
SceneFileDocument::Track SceneFileParser::parseTrack(const JsonValue& json, const std::string& path,
                                                     float length) const {
    requireObject(json, path);
    checkKeys(json, path, {"node", "property", "keys", "comment"});
    SceneFileDocument::Track track;
    track.path = path;
    if (!json.isMember("node") || !json.isMember("property") || !json.isMember("keys")) {
        fail(path, "a track needs \"node\", \"property\" and \"keys\"");
    }
    track.nodeId = text(json["node"], path + "/node");
    const std::string property = text(json["property"], path + "/property");
    const auto found = propertyNames().find(property);
    if (found == propertyNames().end()) {
        fail(path + "/property", "unknown property \"" + property + "\"");
    }
    // Set before the keys are parsed, since the property decides how the value of a key is read.
    track.property = found->second;
    const JsonValue& keys = json["keys"];
    if (!keys.isArray() || keys.empty()) {
        fail(path + "/keys", "must be a non-empty array");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string p = path + "/keys[" + std::to_string(i) + "]";
        track.keys.push_back(parseKey(keys[i], p, track.property, length));
        // Two keys may share a time, as in 0, 1, 1, 2; just a step back is an error. After this,
        // the keys of a track can be walked in order without sorting.
        if (i > 0 && track.keys[i].time < track.keys[i - 1].time) {
            fail(p + "/time", "keys must be in time order");
        }
    }
    return track;
}

// Reads one key whose value has the form its property asks for, and fills the matching part of
// Key: `point` for a position, `text` for an image and `numbers` for the rest. The other parts
// keep their defaults.
SceneFileDocument::Key SceneFileParser::parseKey(const JsonValue& json, const std::string& path,
                                                 SceneFileDocument::Property property,
                                                 float length) const {
    using P = SceneFileDocument::Property;
    requireObject(json, path);
    checkKeys(json, path, {"time", "value", "ease", "rate", "comment"});
    if (!json.isMember("time") || !json.isMember("value")) {
        fail(path, "a key needs \"time\" and \"value\"");
    }
    SceneFileDocument::Key key;
    // Both ends are allowed, so a key may sit exactly on the end of the timeline. In a timeline of
    // length 0 all keys must be at time 0.
    key.time = numberIn(json["time"], path + "/time", 0.0f, length);
    const JsonValue& value = json["value"];
    const std::string v = path + "/value";
    switch (property) {
        case P::POSITION:
            key.point = point(value, v);
            break;
        case P::SCALE: {
            const Vec2 s = scale(value, v);
            // A single number scales both axes: a value of 2 is stored as 2, 2, 0, and the third
            // slot has no use here.
            key.numbers = {s.x, s.y, 0.0f};
            break;
        }
        case P::ROTATION:
            key.numbers[0] = number(value, v);
            break;
        case P::OPACITY:
            // Stays a float, unlike the opacity of a node, which is rounded to a byte.
            key.numbers[0] = numberIn(value, v, 0.0f, 255.0f);
            break;
        case P::COLOR: {
            const Color3B c = color(value, v);
            key.numbers = {float(c.r), float(c.g), float(c.b)};
            break;
        }
        case P::VISIBLE:
            // Stored as 1 or 0 so that visibility fits into the same array as the other numeric
            // properties.
            key.numbers[0] = boolean(value, v) ? 1.0f : 0.0f;
            break;
        case P::IMAGE:
            key.text = text(value, v);
            break;
    }
    if (const JsonValue* ease = field(json, "ease")) {
        const std::string name = text(*ease, path + "/ease");
        const std::optional<Easing::Kind> kind = Easing::kindFromName(name);
        if (!kind) {
            fail(path + "/ease", "unknown ease \"" + name + "\"");
        }
        // Without a "rate" the ease gets 2. A rate is accepted beside any known ease name, whether
        // or not that curve uses it.
        const float rate =
            json.isMember("rate") ? numberIn(json["rate"], path + "/rate", 0.01f, 100.0f) : 2.0f;
        key.ease = Easing(*kind, rate);
    } else if (json.isMember("rate")) {
        fail(path + "/rate", "a rate needs an \"ease\"");
    }
    return key;
}

// Shared by the callbacks and sounds of a timeline, which differ only in the key that holds the
// text: `textKey` is "name" for callbacks and "file" for sounds, and it appears in the allowed
// keys and the messages alike. An empty array is fine, and the events keep the order of the file,
// since times are not compared with each other here.
std::vector<SceneFileDocument::Event> SceneFileParser::parseEvents(const JsonValue& json,
                                                                   const std::string& path,
                                                                   const char* textKey,
                                                                   float length) const {
    if (!json.isArray()) {
        fail(path, "must be an array");
    }
    std::vector<SceneFileDocument::Event> events;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string p = path + "[" + std::to_string(i) + "]";
        requireObject(json[i], p);
        checkKeys(json[i], p, {"time", textKey, "comment"});
        if (!json[i].isMember("time") || !json[i].isMember(textKey)) {
            fail(p, std::string("needs \"time\" and \"") + textKey + "\"");
        }
        SceneFileDocument::Event event;
        event.time = numberIn(json[i]["time"], p + "/time", 0.0f, length);
        event.text = text(json[i][textKey], p + "/" + textKey);
        if (event.text.empty()) {
            fail(p + "/" + textKey, "must not be empty");
        }
        events.push_back(std::move(event));
    }
    return events;
}

// [SECTION] cross references

void SceneFileParser::checkReferences(const SceneFileDocument& document) const {
    // Every id names one node; image tracks need a node that shows an image.
    std::map<std::string, const Node*> ids;
    // A std::function, because the lambda has to call itself by name. Ids must be unique over the
    // whole tree, stencils included. The map holds pointers into `document`, which stays unchanged
    // while they are in use. Nodes without an id are left out, so a track cannot target them, and
    // the nodes of an embedded file are not part of this tree.
    std::function<void(const Node&)> collect = [&](const Node& node) {
        if (!node.id.empty() && !ids.emplace(node.id, &node).second) {
            fail(node.path + "/id", "id \"" + node.id + "\" is used twice");
        }
        if (node.stencil) {
            collect(*node.stencil);
        }
        for (const Node& child : node.children) {
            collect(child);
        }
    };
    collect(document.root);

    // Gathers all timeline names while the tracks are checked; the loop after this one needs the
    // full set.
    std::set<std::string> names;
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        if (!names.insert(timeline.name).second) {
            fail(timeline.path, "timeline \"" + timeline.name + "\" is defined twice");
        }
        for (const SceneFileDocument::Track& track : timeline.tracks) {
            const auto target = ids.find(track.nodeId);
            if (target == ids.end()) {
                fail(track.path + "/node", "no node has the id \"" + track.nodeId + "\"");
            }
            // Two spellings have to pass: the built-in class "Sprite" and the kind "sprite" that
            // kindOf gives registered classes. Other nodes are refused even when they take an
            // "image", as a "NineSlice" does.
            if (track.property == SceneFileDocument::Property::IMAGE &&
                target->second->className != "Sprite" &&
                kindOf(target->second->className, target->second->path) != "sprite") {
                fail(track.path + "/property", "image tracks need a sprite");
            }
        }
    }
    // A loop of its own, since a timeline may chain to one defined further down. A timeline may
    // also name itself, which makes it repeat; SceneFileChecker reports that for classes with the
    // finite rule.
    for (const SceneFileDocument::Timeline& timeline : document.timelines) {
        if (!timeline.next.empty() && !names.count(timeline.next)) {
            fail(timeline.path + "/next", "no timeline is named \"" + timeline.next + "\"");
        }
    }
    if (!document.autoPlay.empty() && !names.count(document.autoPlay)) {
        fail("autoPlay", "no timeline is named \"" + document.autoPlay + "\"");
    }
}

// [SECTION] values

void SceneFileParser::fail(const std::string& where, const std::string& what) const {
    // The code after a call of fail() counts on its not returning: parseTrack, for one, reads
    // `found->second` right after the test for a missing entry.
    throw SceneFileError(fileName_, where, what);
}

// Lets callers write the keys in braces. Converting to Keys picks the overload below, so this does
// not call itself.
void SceneFileParser::checkKeys(const JsonValue& json, const std::string& path,
                                std::initializer_list<std::string_view> allowed) const {
    checkKeys(json, path, Keys(allowed));
}

void SceneFileParser::checkKeys(const JsonValue& json, const std::string& path,
                                const Keys& allowed) const {
    // Looks at the members that are present, so a misspelt key is caught here while a missing one
    // is the caller's concern. The message gives the path of the object and not of the key.
    for (const JsonValue& member : json) {
        if (std::find(allowed.begin(), allowed.end(), member.key()) == allowed.end()) {
            fail(path, "unknown key \"" + std::string(member.key()) + "\"");
        }
    }
}

// Returns its argument, so that a caller can check a value and bind it in one step, as parseCustom
// does.
const JsonTree::Value& SceneFileParser::requireObject(const JsonValue& json,
                                                      const std::string& path) const {
    if (!json.isObject()) {
        fail(path, "must be an object");
    }
    return json;
}

float SceneFileParser::number(const JsonValue& json, const std::string& path) const {
    if (!json.isNumeric()) {
        fail(path, "must be a number");
    }
    return json.asFloat();
}

// Both bounds are allowed values. compact() keeps them short in the message: 0.01 and 100 read
// "between 0.01 and 100".
float SceneFileParser::numberIn(const JsonValue& json, const std::string& path, float low,
                                float high) const {
    const float value = number(json, path);
    if (value < low || value > high) {
        fail(path, "must lie between " + compact(low) + " and " + compact(high));
    }
    return value;
}

int SceneFileParser::integer(const JsonValue& json, const std::string& path) const {
    if (!json.isInt()) {
        fail(path, "must be an integer");
    }
    return json.asInt();
}

bool SceneFileParser::boolean(const JsonValue& json, const std::string& path) const {
    if (!json.isBool()) {
        fail(path, "must be true or false");
    }
    return json.asBool();
}

std::string SceneFileParser::text(const JsonValue& json, const std::string& path) const {
    if (!json.isString()) {
        fail(path, "must be a text");
    }
    // Makes a copy, because the document must not refer to the JSON tree once parse() has
    // returned.
    return std::string(json.asString());
}

// A plain number means points. A text needs a percent sign and may add or take off points after
// it: "50%-10" becomes percent 50 and points -10, which in a parent 720 wide resolves to 360 - 10
// = 350. A text such as "50" is an error, as is a space anywhere in it.
LayoutLength SceneFileParser::length(const JsonValue& json, const std::string& path) const {
    if (json.isNumeric()) {
        return LayoutLength::absolute(json.asFloat());
    }
    const std::string message = "must be a number or a \"P%\", \"P%+A\" or \"P%-A\" length";
    if (!json.isString()) {
        fail(path, message);
    }
    const std::string_view value = json.asString();
    const std::size_t percentSign = value.find('%');
    LayoutLength out;
    // The percentage may be negative, as in "-10%". With no number before the sign, parseFloat
    // gets an empty text and refuses it.
    if (percentSign == std::string::npos ||
        !parseFloat(std::string_view(value).substr(0, percentSign), out.percent)) {
        fail(path, message);
    }
    const std::string_view rest = std::string_view(value).substr(percentSign + 1);
    if (!rest.empty()) {
        const bool plus = rest.front() == '+';
        // The sign is taken off before parsing, so a second one has to be refused: parseFloat
        // turns down "50%++5", and the last test turns down "50%+-5". That test comes after
        // parseFloat because it reads the first character, which exists only once an empty rest
        // such as in "50%+" has been refused.
        if ((!plus && rest.front() != '-') || !parseFloat(rest.substr(1), out.points) ||
            rest.substr(1).front() == '-') {
            fail(path, message);
        }
        out.points = plus ? out.points : -out.points;
    }
    return out;
}

// Takes a short form, [x, y], and an object that can also name the corner. Each coordinate goes
// through length(), so percentages work in both forms: ["50%", 20] is halfway across and 20 points
// up.
LayoutPoint SceneFileParser::point(const JsonValue& json, const std::string& path) const {
    if (json.isArray()) {
        if (json.size() != 2) {
            fail(path, "must be [x, y] or {\"x\", \"y\", \"from\"}");
        }
        // `from` keeps its default here, so the short form is measured from the bottom-left
        // corner.
        return {length(json[0], path + "[0]"), length(json[1], path + "[1]")};
    }
    if (!json.isObject()) {
        fail(path, "must be [x, y] or {\"x\", \"y\", \"from\"}");
    }
    checkKeys(json, path, {"x", "y", "from", "comment"});
    if (!json.isMember("x") || !json.isMember("y")) {
        fail(path, "needs \"x\" and \"y\"");
    }
    LayoutPoint out{length(json["x"], path + "/x"), length(json["y"], path + "/y")};
    if (json.isMember("from")) {
        static const std::map<std::string, LayoutCorner> CORNERS = {
            {"bottomLeft", LayoutCorner::BOTTOM_LEFT},
            {"bottomRight", LayoutCorner::BOTTOM_RIGHT},
            {"topLeft", LayoutCorner::TOP_LEFT},
            {"topRight", LayoutCorner::TOP_RIGHT},
            {"center", LayoutCorner::CENTER}};
        const std::string corner = text(json["from"], path + "/from");
        // Corner names must match exactly, including upper and lower case.
        const auto found = CORNERS.find(corner);
        if (found == CORNERS.end()) {
            fail(path + "/from", "unknown corner \"" + corner + "\"");
        }
        out.from = found->second;
    }
    return out;
}

// Width and height are lengths too, so ["100%", 80] spans the parent and is 80 points high. There
// is no lower limit, so ["100%", -40] also passes.
LayoutSize SceneFileParser::size(const JsonValue& json, const std::string& path) const {
    if (!json.isArray() || json.size() != 2) {
        fail(path, "must be [width, height]");
    }
    return {length(json[0], path + "[0]"), length(json[1], path + "[1]")};
}

// Two plain numbers, used for anchors and scales; percent texts are refused because number() wants
// a numeric value.
Vec2 SceneFileParser::pair(const JsonValue& json, const std::string& path) const {
    if (!json.isArray() || json.size() != 2) {
        fail(path, "must be [x, y]");
    }
    return {number(json[0], path + "[0]"), number(json[1], path + "[1]")};
}

// One number stands for both axes, so 0.5 and [0.5, 0.5] give the same result. The array test here
// has a message that mentions both forms; pair() then checks the length.
Vec2 SceneFileParser::scale(const JsonValue& json, const std::string& path) const {
    if (json.isNumeric()) {
        return {json.asFloat(), json.asFloat()};
    }
    if (!json.isArray()) {
        fail(path, "must be a number or [x, y]");
    }
    return pair(json, path);
}

Color3B SceneFileParser::color(const JsonValue& json, const std::string& path) const {
    if (!json.isArray() || json.size() != 3) {
        fail(path, "must be [r, g, b]");
    }
    std::uint8_t channels[3];
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string p = path + "[" + std::to_string(i) + "]";
        const int value = integer(json[i], p);
        // Tested while still an int, because the cast below would wrap 256 round to 0.
        if (value < 0 || value > 255) {
            fail(p, "must lie between 0 and 255");
        }
        channels[i] = static_cast<std::uint8_t>(value);
    }
    return {channels[0], channels[1], channels[2]};
}

// The order is left, top, right, bottom, as in the document. Negative values are refused, but
// whether the insets fit the image cannot be told here, since no image is loaded.
std::array<float, 4> SceneFileParser::insets(const JsonValue& json, const std::string& path) const {
    if (!json.isArray() || json.size() != 4) {
        fail(path, "must be [left, top, right, bottom]");
    }
    std::array<float, 4> out{};
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = numberIn(json[i], path + "[" + std::to_string(i) + "]", 0.0f, 100000.0f);
    }
    return out;
}

BlendFunc SceneFileParser::blend(const JsonValue& json, const std::string& path) const {
    // The numbers are the OpenGL constants for the factors of these names, so they can go into a
    // BlendFunc without another mapping.
    static const std::map<std::string, std::uint32_t> FACTORS = {
        {"zero", 0},          {"one", 1},
        {"srcColor", 0x0300}, {"oneMinusSrcColor", 0x0301},
        {"srcAlpha", 0x0302}, {"oneMinusSrcAlpha", 0x0303},
        {"dstAlpha", 0x0304}, {"oneMinusDstAlpha", 0x0305},
        {"dstColor", 0x0306}, {"oneMinusDstColor", 0x0307}};
    requireObject(json, path);
    checkKeys(json, path, {"src", "dst", "comment"});
    // Serves both keys, so "src" and "dst" take the same names and both are required.
    auto factor = [&](const char* key) {
        if (!json.isMember(key)) {
            fail(path, std::string("needs \"") + key + "\"");
        }
        const std::string name = text(json[key], path + "/" + key);
        const auto found = FACTORS.find(name);
        if (found == FACTORS.end()) {
            fail(path + "/" + key, "unknown blend factor \"" + name + "\"");
        }
        return found->second;
    };
    // Braces evaluate from left to right, so when both factors are wrong the message is about
    // "src".
    return {factor("src"), factor("dst")};
}

// The words for the two ends come from the caller, so one function serves both directions, and
// "left" in a "vAlign" is refused.
SceneFileDocument::TextAlign SceneFileParser::align(const JsonValue& json, const std::string& path,
                                                    const char* start, const char* end) const {
    const std::string name = text(json, path);
    if (name == start) {
        return SceneFileDocument::TextAlign::START;
    }
    if (name == "center") {
        return SceneFileDocument::TextAlign::CENTER;
    }
    if (name == end) {
        return SceneFileDocument::TextAlign::END;
    }
    // No return follows, since fail() leaves by throwing. The message lists the words valid for
    // this direction.
    fail(path, std::string("must be \"") + start + "\", \"center\" or \"" + end + "\"");
}

}  // namespace eg
