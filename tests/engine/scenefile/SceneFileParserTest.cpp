/*
 * Parses scene files given as text and checks both the document that comes out and the message of
 * each fault. The helpers build a fresh parser for every text, with a lookup that turns a class
 * name into its kind, so no state passes from one case to the next. Valid texts are read field by
 * field, faulty ones are reduced to their error message, and the last test feeds the parser with
 * examples cut out of the format document.
 */
#include "engine/scenefile/SceneFileParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scenefile/SceneFileError.h"

namespace {

using eg::SceneFileDocument;
using eg::SceneFileFactory;
using eg::SceneFileParser;

// Stands in for the game's class registry. Sprite, Button and File are not listed here, yet the
// texts below use them, so the parser knows those itself. An empty result makes a name an unknown
// class.
std::optional<SceneFileFactory::Kind> knownClasses(const std::string& name) {
    if (name == "HintNode") {
        return SceneFileFactory::Kind::NODE;
    }
    if (name == "MainLayer") {
        return SceneFileFactory::Kind::LAYER;
    }
    // The kind decides which keys a node may have: as a SPRITE this class takes an "image", which
    // MainLayer, a LAYER, is refused.
    if (name == "QXStencilNode") {
        return SceneFileFactory::Kind::SPRITE;
    }
    return std::nullopt;
}

SceneFileDocument parse(const std::string& text) {
    return SceneFileParser("ccbs/test.ccbi", knownClasses).parse(text);
}

std::string errorOf(const std::string& text) {
    try {
        parse(text);
    } catch (const eg::SceneFileError& error) {
        // Only scene file errors become text; any other exception escapes and fails the test.
        return error.what();
    }
    // A text that parses without a fault yields this marker, which fails the prefix check below
    // and shows up in its output.
    return "(no error)";
}

TEST(SceneFileParserTest, ReadsNodesWithTheirSettings) {
    const SceneFileDocument doc = parse(R"({
      "scene": 1,
      "root": { "class": "MainLayer", "size": ["100%", "100%"], "children": [
        { "class": "Sprite", "id": "logo", "member": "m_pLogo", "image": "images/logo.png",
          "position": {"x": 20, "y": "10%+4", "from": "topRight"}, "scale": [1, 2],
          "opacity": 128, "color": [255, 0, 10], "tag": 7, "z": -3, "visible": false,
          "blend": {"src": "srcAlpha", "dst": "one"},
          "custom": {"m_fAlphaThreshold": {"float": 0.25}, "m_nCount": {"int": 3}} },
        { "class": "Button", "callback": "onPlay", "events": ["touchDown", "touchUpInside"],
          "states": {"normal": {"background": "b.png", "title": "Play"}} },
        { "class": "QXStencilNode", "image": "mask.png" }
      ]}
    })");
    EXPECT_EQ(doc.root.className, "MainLayer");
    ASSERT_EQ(doc.root.children.size(), 3u);
    const SceneFileDocument::Node& logo = doc.root.children[0];
    // The member name labels the node in its path even though it has an id as well; a node with
    // only an id is labelled with that.
    EXPECT_EQ(logo.path, "root/children[0]{m_pLogo}");
    EXPECT_EQ(logo.position->from, eg::LayoutCorner::TOP_RIGHT);
    // Both lengths are measured inwards from the top right: 720 - 20 = 700, and 1000 - (100 + 4) =
    // 896.
    EXPECT_EQ(logo.position->resolve({720, 1000}), eg::Vec2(700, 896));
    EXPECT_EQ(*logo.scale, eg::Vec2(1, 2));
    EXPECT_EQ(*logo.opacity, 128);
    EXPECT_EQ(*logo.color, (eg::Color3B{255, 0, 10}));
    EXPECT_EQ(*logo.tag, 7);
    EXPECT_EQ(*logo.z, -3);
    EXPECT_FALSE(*logo.visible);
    // Blend names are stored as numbers; "one" becomes 1.
    EXPECT_EQ(logo.blend->dst, 1u);
    ASSERT_EQ(logo.custom.size(), 2u);
    // The type key in the file picks the variant's alternative, and std::get throws if the parser
    // stored another type.
    EXPECT_EQ(std::get<float>(logo.custom[0].second), 0.25f);
    EXPECT_EQ(std::get<int>(logo.custom[1].second), 3);
    const SceneFileDocument::Node& button = doc.root.children[1];
    // Event names are folded into one bit mask: touchDown is bit 0 and touchUpInside bit 5,
    // together 33.
    EXPECT_EQ(button.eventMask, (1u << 0) | (1u << 5));
    EXPECT_EQ(button.states[0]->title, "Play");
    // A state the file leaves out stays without a value, so it can be told from one that is
    // present but empty.
    EXPECT_FALSE(button.states[1].has_value());
}

TEST(SceneFileParserTest, ReadsTimelinesWithTracksAndChannels) {
    const SceneFileDocument doc = parse(R"({
      "scene": 1, "autoPlay": "in",
      "root": { "id": "root", "children": [ { "class": "Sprite", "id": "s" } ] },
      "timelines": [
        { "name": "in", "length": 1, "next": "loop",
          "tracks": [ { "node": "s", "property": "scale", "keys": [
              {"time": 0, "value": 0.5, "ease": "easeIn", "rate": 3}, {"time": 1, "value": [1, 2]} ] },
            { "node": "s", "property": "image", "keys": [ {"time": 0.5, "value": "b.png"} ] } ],
          "callbacks": [ {"time": 0.5, "name": "onHalf"} ],
          "sounds": [ {"time": 0, "file": "sounds/a.wav"} ] },
        { "name": "loop", "length": 2, "next": "loop" }
      ]})");
    ASSERT_EQ(doc.timelines.size(), 2u);
    const SceneFileDocument::Timeline& in = doc.timelines[0];
    EXPECT_EQ(doc.autoPlay, "in");
    // Followers are kept by name, so a timeline may point to one defined after it. "loop" may even
    // follow itself because its length is above 0; the same with length 0 is a fault.
    EXPECT_EQ(in.next, "loop");
    ASSERT_EQ(in.tracks.size(), 2u);
    EXPECT_EQ(in.tracks[0].keys[0].ease.kind(), eg::Easing::Kind::EASE_IN);
    EXPECT_EQ(in.tracks[0].keys[0].ease.rate(), 3.0f);
    // A pair gives x and y separately, so index 1 is the y scale.
    EXPECT_EQ(in.tracks[0].keys[1].numbers[1], 2.0f);
    // Image keys carry their file name in text, where scale keys use numbers. Callback names and
    // sound files land in a field of that name too.
    EXPECT_EQ(in.tracks[1].keys[0].text, "b.png");
    EXPECT_EQ(in.callbacks[0].text, "onHalf");
    EXPECT_EQ(in.sounds[0].text, "sounds/a.wav");
    EXPECT_EQ(doc.findTimeline("loop")->length, 2.0f);
}

// Each fault names the file, the place and what is wrong.
TEST(SceneFileParserTest, FaultsNameTheFileAndThePlace) {
    // Each message is only a part of the full one, so a case can give just the words that matter.
    // A text may hold two faults, and then the case also fixes which is found first: with "root"
    // as a list and a stray "x", the unknown key is reported.
    struct {
        const char* text;
        const char* message;
    } const cases[] = {
        {R"({"scene": 1, "root": {"children": [)", "not valid JSON: * Line 1"},
        {R"({"scene": 1, "root": {}, "root": {}})", "not valid JSON"},
        {R"({"root": {}})", "scene: the format version must be 1"},
        {R"({"scene": 1})", "missing \"root\""},
        {R"({"scene": 1, "root": [], "x": 1})", "document: unknown key \"x\""},
        {R"({"scene": 1, "root": {"children": [{"member": "m_pA", "position": [1, true]}]}})",
         "root/children[0]{m_pA}/position[1]: must be a number or a \"P%\""},
        {R"({"scene": 1, "root": {"children": [{}, {"class": "HintNod"}]}})",
         "root/children[1]: unknown class \"HintNod\""},
        {R"({"scene": 1, "root": {"postion": [1, 2]}})", "root: unknown key \"postion\""},
        {R"({"scene": 1, "root": {"image": "a.png"}})", "root: unknown key \"image\""},
        {R"({"scene": 1, "root": {"class": "MainLayer", "image": "a.png"}})", "unknown key"},
        {R"({"scene": 1, "root": {"opacity": 300}})", "root/opacity: must lie between 0 and 255"},
        {R"({"scene": 1, "root": {"size": ["50", 2]}})", "root/size[0]: must be a number"},
        {R"({"scene": 1, "root": {"size": ["50%+-2", 2]}})", "root/size[0]: must be a number"},
        {R"({"scene": 1, "root": {"tag": 1.5}})", "root/tag: must be an integer"},
        {R"({"scene": 1, "root": {"visible": 1}})", "root/visible: must be true or false"},
        {R"({"scene": 1, "root": {"class": "File"}})", "root: missing \"file\""},
        {R"({"scene": 1, "root": {"class": "File", "file": "a", "children": []}})",
         "unknown key \"children\""},
        {R"({"scene": 1, "root": {"class": "Button", "events": ["tap"]}})",
         "root/events: unknown control event \"tap\""},
        {R"({"scene": 1, "root": {"custom": {"m_f": {"double": 1}}}})",
         "root/custom/m_f: unknown custom property type"},
        {R"({"scene": 1, "root": {"children": [{"id": "a"}, {"id": "a"}]}})",
         "root/children[1]{a}/id: id \"a\" is used twice"},
        {R"({"scene": 1, "root": {}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "nobody", "property": "scale", "keys": [{"time": 0, "value": 1}]}]}]})",
         "timelines[0]{t}/tracks[0]/node: no node has the id \"nobody\""},
        {R"({"scene": 1, "root": {"id": "r"}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "r", "property": "image", "keys": [{"time": 0, "value": "a.png"}]}]}]})",
         "image tracks need a sprite"},
        {R"({"scene": 1, "root": {"id": "r"}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "r", "property": "scale", "keys": [{"time": 2, "value": 1}]}]}]})",
         "keys[0]/time: must lie between 0 and 1"},
        {R"({"scene": 1, "root": {"id": "r"}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "r", "property": "scale", "keys": [{"time": 0.5, "value": 1},
             {"time": 0.2, "value": 1}]}]}]})",
         "keys[1]/time: keys must be in time order"},
        {R"({"scene": 1, "root": {"id": "r"}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "r", "property": "skew", "keys": [{"time": 0, "value": 1}]}]}]})",
         "unknown property \"skew\""},
        {R"({"scene": 1, "root": {"id": "r"}, "timelines": [{"name": "t", "length": 1, "tracks": [
            {"node": "r", "property": "opacity", "keys": [{"time": 0, "value": 1, "ease": "x"}]}]}]})",
         "unknown ease \"x\""},
        {R"({"scene": 1, "root": {}, "timelines": [{"name": "t", "length": 1}, {"name": "t", "length": 1}]})",
         "timeline \"t\" is defined twice"},
        {R"({"scene": 1, "root": {}, "timelines": [{"name": "t", "length": 1, "next": "u"}]})",
         "timelines[0]{t}/next: no timeline is named \"u\""},
        {R"({"scene": 1, "root": {}, "timelines": [{"name": "t", "length": 0, "next": "t"}]})",
         "needs a length above 0"},
        {R"({"scene": 1, "root": {}, "autoPlay": "show"})", "autoPlay: no timeline"},
        {R"({"scene": 1, "root": {}, "timelines": [{"name": "t", "length": 1,
             "callbacks": [{"time": 0, "name": ""}]}]})",
         "callbacks[0]/name: must not be empty"},
    };
    for (const auto& c : cases) {
        const std::string message = errorOf(c.text);
        // rfind from position 0 can match only at the very start, so this checks the prefix and
        // not merely that the file is named somewhere.
        EXPECT_EQ(message.rfind("scene file \"ccbs/test.ccbi\": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "expected \"" << c.message << "\" in: " << message;
    }
}

}  // namespace

namespace {

// The complete examples of the format document are real scene files.
TEST(LayoutParserDocsTest, TheFormatDocumentsExamplesParse) {
    std::ifstream file(WORDLOOM_TEST_DATA_DIR "/../../docs/scene-format.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string doc = text.str();
    // The examples use their own classes; a name missing here makes its example fail as an unknown
    // class.
    auto lookup = [](const std::string& name) -> std::optional<eg::SceneFileFactory::Kind> {
        if (name == "UserCashNode" || name == "MainLayer" || name == "RewardedVideoDoneLayer") {
            return name == "UserCashNode" ? eg::SceneFileFactory::Kind::NODE
                                          : eg::SceneFileFactory::Kind::LAYER;
        }
        return std::nullopt;
    };
    int examples = 0;
    for (std::size_t at = doc.find("```json\n"); at != std::string::npos;
         at = doc.find("```json\n", at + 1)) {
        // The opening fence with its line break is 8 characters long, so the block starts right
        // after it.
        const std::size_t begin = at + 8;
        // Without a closing fence the length becomes huge and substr stops at the end of the text.
        const std::string block = doc.substr(begin, doc.find("```", begin) - begin);
        // The match is literal, down to the single space after the colon.
        if (block.find("\"scene\": 1") == std::string::npos) {
            continue;  // a fragment, not a whole file
        }
        ++examples;
        EXPECT_NO_THROW(SceneFileParser("docs example", lookup).parse(block)) << block;
    }
    // The exact count keeps the loop from passing without work: an unreadable document gives empty
    // text and 0 examples. Adding or removing a whole example means changing this number.
    EXPECT_EQ(examples, 3);
}

}  // namespace
