#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/BlendFunc.h"
#include "engine/core/Color.h"
#include "engine/scenefile/CustomValue.h"
#include "engine/scenefile/Easing.h"
#include "engine/scenefile/SceneFileGeometry.h"

namespace eg {

// One scene file as read from JSON and checked, before any node exists. Building trees from it
// cannot fail on content any more (only a class's own init can), and one document builds any
// number of trees: pooled items are built many times from one read.
struct SceneFileDocument {
    enum class TextAlign { START, CENTER, END };

    // The nine control events in the order scene files list them; bit i of an event mask is
    // the i-th name.
    static constexpr std::array<const char*, 9> CONTROL_EVENT_NAMES = {
        "touchDown",     "dragInside",     "dragOutside", "dragEnter",   "dragExit",
        "touchUpInside", "touchUpOutside", "touchCancel", "valueChanged"};

    struct ButtonState {
        std::string background;
        std::optional<std::array<float, 4>> insets;
        std::optional<std::string> title;
        std::optional<Color3B> titleColor;
    };

    struct Node {
        std::string path;  // "root/children[2]{m_pPlay}", for messages
        std::string className = "Node";
        std::string id;
        std::string member;
        std::string name;

        std::optional<LayoutPoint> position;
        std::optional<Vec2> anchor;
        std::optional<LayoutSize> size;
        std::optional<Vec2> scale;
        std::optional<float> rotation;
        std::optional<bool> visible;
        std::optional<std::uint8_t> opacity;
        std::optional<Color3B> color;
        std::optional<bool> cascadeOpacity;
        std::optional<bool> cascadeColor;
        std::optional<int> tag;
        std::optional<int> z;
        std::vector<std::pair<std::string, CustomValue>> custom;

        // Sprite, nine-slice, particles.
        std::string image;
        std::optional<BlendFunc> blend;
        std::optional<std::array<float, 4>> insets;  // left, top, right, bottom
        std::optional<LayoutSize> preferredSize;
        // Label.
        std::optional<std::string> text;
        std::string font;
        std::optional<float> fontSize;
        // The widest the label may grow under a larger text size; by default the room its
        // parent gives it.
        std::optional<float> fitWidth;
        // Labels of one file naming the same group show at one size (a column of captions).
        std::string fitGroup;
        std::optional<LayoutSize> dimensions;
        std::optional<TextAlign> hAlign;
        std::optional<TextAlign> vAlign;
        // Button (normal, highlighted, disabled) and menu item.
        std::array<std::optional<ButtonState>, 3> states;
        std::optional<bool> enabled;
        std::optional<bool> swallow;
        std::string titleFont;
        std::optional<float> titleFontSize;
        std::string callback;
        std::uint32_t eventMask = 1u << 5;      // touchUpInside
        std::array<std::string, 3> itemImages;  // normal, selected, disabled
        // Particles: `file`; embedded scene file: `file`.
        std::string file;
        // Clipping.
        std::unique_ptr<Node> stencil;
        std::optional<float> alphaThreshold;
        std::optional<bool> inverted;

        std::vector<Node> children;
    };

    enum class Property { POSITION, SCALE, ROTATION, OPACITY, COLOR, VISIBLE, IMAGE };

    struct Key {
        float time = 0.0f;
        Easing ease;
        std::array<float, 3> numbers{};  // scale x y, rotation, opacity, colour r g b, visible
        LayoutPoint point;               // position
        std::string text;                // image
    };

    struct Track {
        std::string path;
        std::string nodeId;
        Property property = Property::POSITION;
        std::vector<Key> keys;
    };

    // A callback name or a sound file at a time.
    struct Event {
        float time = 0.0f;
        std::string text;
    };

    struct Timeline {
        std::string path;
        std::string name;
        float length = 0.0f;
        std::string next;
        std::vector<Track> tracks;
        std::vector<Event> callbacks;
        std::vector<Event> sounds;
    };

    std::string fileName;
    Node root;
    std::vector<Timeline> timelines;
    std::string autoPlay;

    const Timeline* findTimeline(const std::string& name) const {
        for (const Timeline& timeline : timelines) {
            if (timeline.name == name) {
                return &timeline;
            }
        }
        return nullptr;
    }
};

}  // namespace eg
