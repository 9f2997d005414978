#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonTree.h"
#include "engine/scenefile/SceneFileDocument.h"
#include "engine/scenefile/SceneFileFactory.h"

namespace eg {

// Turns the JSON text of one scene file into a checked SceneFileDocument. Everything that can be
// wrong with the text itself is found here, before a node is made: malformed JSON, unknown or
// misspelt keys, wrong types, values out of range, unknown classes, timelines that address
// missing nodes. Embedded files are only named here; the reader loads them.
class SceneFileParser {
public:
    // The loader kind of a registered class, or nothing when the class is unknown.
    using ClassLookup = std::function<std::optional<SceneFileFactory::Kind>(const std::string&)>;

    SceneFileParser(std::string fileName, ClassLookup lookup);

    // Throws SceneFileError naming the file and the place of the first fault.
    SceneFileDocument parse(std::string_view source) const;

private:
    using Node = SceneFileDocument::Node;
    using JsonValue = JsonTree::Value;

    void parseNode(const JsonValue& json, const std::string& path, Node& node) const;
    void parseCommonKeys(const JsonValue& json, Node& node) const;
    void parseKindKeys(const JsonValue& json, const std::string& kind, Node& node) const;
    void parseButtonStates(const JsonValue& json, const std::string& path, Node& node) const;
    std::uint32_t parseEventMask(const JsonValue& json, const std::string& path) const;
    void parseCustom(const JsonValue& json, const std::string& path, Node& node) const;
    std::string kindOf(const std::string& className, const std::string& path) const;

    SceneFileDocument::Timeline parseTimeline(const JsonValue& json, const std::string& path) const;
    SceneFileDocument::Track parseTrack(const JsonValue& json, const std::string& path,
                                        float length) const;
    SceneFileDocument::Key parseKey(const JsonValue& json, const std::string& path,
                                    SceneFileDocument::Property property, float length) const;
    std::vector<SceneFileDocument::Event> parseEvents(const JsonValue& json,
                                                      const std::string& path, const char* textKey,
                                                      float length) const;
    void checkReferences(const SceneFileDocument& document) const;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    void checkKeys(const JsonValue& json, const std::string& path,
                   std::initializer_list<std::string_view> allowed) const;
    void checkKeys(const JsonValue& json, const std::string& path,
                   const std::vector<std::string_view>& allowed) const;
    const JsonValue& requireObject(const JsonValue& json, const std::string& path) const;
    float number(const JsonValue& json, const std::string& path) const;
    float numberIn(const JsonValue& json, const std::string& path, float low, float high) const;
    int integer(const JsonValue& json, const std::string& path) const;
    bool boolean(const JsonValue& json, const std::string& path) const;
    std::string text(const JsonValue& json, const std::string& path) const;
    LayoutLength length(const JsonValue& json, const std::string& path) const;
    LayoutPoint point(const JsonValue& json, const std::string& path) const;
    LayoutSize size(const JsonValue& json, const std::string& path) const;
    Vec2 pair(const JsonValue& json, const std::string& path) const;
    Vec2 scale(const JsonValue& json, const std::string& path) const;
    Color3B color(const JsonValue& json, const std::string& path) const;
    std::array<float, 4> insets(const JsonValue& json, const std::string& path) const;
    BlendFunc blend(const JsonValue& json, const std::string& path) const;
    SceneFileDocument::TextAlign align(const JsonValue& json, const std::string& path,
                                       const char* start, const char* end) const;

    std::string fileName_;
    ClassLookup lookup_;
};

}  // namespace eg
