#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scenefile/SceneFileDocument.h"
#include "engine/scenefile/TrackCurve.h"

namespace eg {

class Node;

// One named timeline of a built tree: property tracks bound to their nodes, and the callback
// and sound keyframes. It knows how to bring its nodes to any time and which keyframes lie
// between two times; running it over frames is TimelineAction's job.
//
// A track applies while its keys still have something to say: interpolated tracks from their
// first key up to the frame that crosses their last, stepped tracks (visibility, images) only in
// the frame that crosses one of their keys. Between those frames the game may change the
// property freely.
//
// Kept still (the player's reduced motion), no timeline moves its nodes: position, scale and
// rotation tracks take their last key's value from the first frame on, so nothing travels,
// grows or turns through the values between, and a node the timeline hides at its end keeps
// its pose; opacity, colour, visibility and images run as authored, so an appearance still
// fades in and a disappearance fades out where it stands.
class Timeline {
public:
    using Property = SceneFileDocument::Property;
    using Callback = std::function<void(Node* sender)>;

    // What a track does apart from the node it drives. It never changes once built, so every
    // tree built from one file can share it (a pooled letter tile has hundreds of tracks).
    struct TrackShape {
        Property property;
        TrackCurve curve;
        std::vector<std::string> images;

        bool operator==(const TrackShape&) const = default;
    };

    Timeline(std::string name, float length, std::string next);

    // Process-wide; off until set.
    static void setStill(bool still);
    static bool isStill();

    // `target` must lie in the tree of the file. Targets other than the file's root are kept
    // alive by the timeline; the root is not, since the root owns the timeline.
    void addTrack(Node* target, bool keepTarget, std::shared_ptr<const TrackShape> shape);
    // Room for `count` tracks, so a timeline built from a file holds no spare room.
    void reserveTracks(std::size_t count);
    void addCallback(float time, Callback callback);
    void addSound(float time, std::string file);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    const std::string& next() const { return next_; }

    // Brings the tracks from time `from` to time `to` (from = -1: nothing applied yet).
    void applyTracks(float from, float to) const;
    // Current values of the interpolated tracks, and a blend from those to the values at 0.
    std::vector<TrackCurve::Value> captureTracks() const;
    void applyTween(const std::vector<TrackCurve::Value>& start, float fraction) const;

    // Fires the keyframes with from < time <= to in order, as long as `running()` holds.
    void fireKeyframes(float from, float to, Node* sender,
                       const std::function<bool()>& running) const;

private:
    struct Track {
        Node* target;
        Retained<Node> kept;
        std::shared_ptr<const TrackShape> shape;
    };
    struct Keyframe {
        float time;
        Callback callback;  // empty for a sound
        std::string sound;
    };

    static bool keptStill(const Track& track);
    bool hidesAtEnd(const Node* target) const;
    static void write(const Track& track, const TrackCurve::Value& value);
    static TrackCurve::Value read(const Track& track);

    std::string name_;
    float length_;
    std::string next_;
    std::vector<Track> tracks_;
    std::vector<Keyframe> keyframes_;  // by time; callbacks before sounds at one time
};

}  // namespace eg
