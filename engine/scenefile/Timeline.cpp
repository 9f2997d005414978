/*
 * Plays a timeline's tracks and keyframes onto nodes. For a time step, applyTracks samples the
 * curves at the step's end and writes to the target nodes, while fireKeyframes runs the callbacks
 * and sounds due in the step. To blend in, captureTracks reads the nodes' present values and
 * applyTween mixes them with the curves' values at time 0. A process-wide still flag makes both
 * paths send unstepped position, scale and rotation tracks straight to their last key.
 */
#include "engine/scenefile/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/ImageNode.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/SoundHook.h"

namespace eg {

namespace {
// Clamping comes before the cast: 300 gives 255, -4 gives 0 and 127.5 gives 128.
std::uint8_t toByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

bool& stillState() {
    static bool still = false;
    return still;
}

bool isMotion(SceneFileDocument::Property property) {
    using Property = SceneFileDocument::Property;
    return property == Property::POSITION || property == Property::SCALE ||
           property == Property::ROTATION;
}
}  // namespace

void Timeline::setStill(bool still) {
    stillState() = still;
}

bool Timeline::isStill() {
    return stillState();
}

// Stepped curves are exempt, so a pose that jumps at its keys still plays as written.
bool Timeline::keptStill(const Track& track) {
    return stillState() && isMotion(track.shape->property) && !track.shape->curve.stepped();
}

// A visibility track of the same node whose last key hides it.
bool Timeline::hidesAtEnd(const Node* target) const {
    // Needs at least one key in each visibility curve, since back() on an empty list is undefined.
    return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& t) {
        return t.target == target && t.shape->property == Property::VISIBLE &&
               t.shape->curve.keys().back().value[0] == 0.0f;
    });
}

Timeline::Timeline(std::string name, float length, std::string next)
    : name_(std::move(name)), length_(length), next_(std::move(next)) {}

// Without keepTarget the track holds a bare pointer, so the node must outlive the track's use.
void Timeline::addTrack(Node* target, bool keepTarget, std::shared_ptr<const TrackShape> shape) {
    tracks_.push_back(
        {target, keepTarget ? Retained<Node>(target) : Retained<Node>(), std::move(shape)});
}

void Timeline::reserveTracks(std::size_t count) {
    tracks_.reserve(count);
}

void Timeline::addCallback(float time, Callback callback) {
    // Callbacks go before the sounds of the same time, each channel in file order.
    const auto at = std::find_if(keyframes_.begin(), keyframes_.end(), [&](const Keyframe& k) {
        // With callback A and sound S both at 1.0, a callback B at 1.0 gives A, B, S.
        return k.time > time || (k.time == time && !k.callback);
    });
    keyframes_.insert(at, {time, std::move(callback), {}});
}

void Timeline::addSound(float time, std::string file) {
    // Goes after everything at the same time and keeps the list sorted, which lets fireKeyframes
    // stop early.
    const auto at = std::find_if(keyframes_.begin(), keyframes_.end(),
                                 [&](const Keyframe& k) { return k.time > time; });
    keyframes_.insert(at, {time, {}, std::move(file)});
}

void Timeline::applyTracks(float from, float to) const {
    TrackCurve::Value value{};
    for (const Track& track : tracks_) {
        const auto& keys = track.shape->curve.keys();
        bool due;
        if (keptStill(track)) {
            // The last key's value from the first frame until the track would have reached it;
            // a node the timeline hides at its end keeps its pose.
            if (!hidesAtEnd(track.target) && from < keys.back().time &&
                track.shape->curve.sample(keys.back().time, value)) {
                write(track, value);
            }
            continue;
        }
        if (track.shape->curve.stepped()) {
            // A stepped track writes only when the step reaches a key: with keys at 0.5 and 1.0,
            // 0.4 to 0.6 writes and 0.6 to 0.9 leaves the node alone.
            due = std::any_of(keys.begin(), keys.end(), [&](const TrackCurve::Key& k) {
                return k.time > from && k.time <= to;
            });
        } else {
            // Still true for the step that passes the last key, so a long frame can't skip the
            // end: with keys from 1.0 to 2.0, 1.9 to 2.3 writes and 2.3 to 2.6 doesn't.
            due = to >= keys.front().time && from < keys.back().time;
        }
        if (due && track.shape->curve.sample(to, value)) {
            write(track, value);
        }
    }
}

std::vector<TrackCurve::Value> Timeline::captureTracks() const {
    std::vector<TrackCurve::Value> values;
    values.reserve(tracks_.size());
    for (const Track& track : tracks_) {
        values.push_back(read(track));
    }
    return values;
}

// Start values match tracks by index, so they must come from captureTracks of the same timeline.
void Timeline::applyTween(const std::vector<TrackCurve::Value>& start, float fraction) const {
    TrackCurve::Value target{};
    for (std::size_t i = 0; i < tracks_.size() && i < start.size(); ++i) {
        const Track& track = tracks_[i];
        if (keptStill(track)) {
            if (!hidesAtEnd(track.target) &&
                track.shape->curve.sample(track.shape->curve.keys().back().time, target)) {
                write(track, target);
            }
            continue;
        }
        if (track.shape->curve.stepped() || !track.shape->curve.sample(0.0f, target)) {
            continue;
        }
        TrackCurve::Value blended{};
        for (std::size_t c = 0; c < blended.size(); ++c) {
            // From 10 to a target of 30, a fraction of 0.25 gives 15.
            blended[c] = start[i][c] + (target[c] - start[i][c]) * fraction;
        }
        write(track, blended);
    }
}

void Timeline::fireKeyframes(float from, float to, Node* sender,
                             const std::function<bool()>& running) const {
    for (const Keyframe& keyframe : keyframes_) {
        // The window excludes from and includes to, so adjoining steps don't fire a keyframe
        // twice; one at 0 needs a negative from.
        if (keyframe.time <= from) {
            continue;
        }
        // Asked again before each due keyframe, because a callback may stop the timeline and the
        // later ones must then not fire.
        if (keyframe.time > to || !running()) {
            return;
        }
        if (keyframe.callback) {
            keyframe.callback(sender);
        } else {
            SoundHook::play(keyframe.sound);
        }
    }
}

void Timeline::write(const Track& track, const TrackCurve::Value& value) {
    Node* node = track.target;
    switch (track.shape->property) {
        case Property::POSITION:
            node->setPosition(value[0], value[1]);
            break;
        case Property::SCALE:
            node->setScaleX(value[0]);
            node->setScaleY(value[1]);
            break;
        case Property::ROTATION:
            node->setRotation(value[0]);
            break;
        case Property::OPACITY:
            node->setOpacity(toByte(value[0]));
            break;
        case Property::COLOR:
            node->setColor({toByte(value[0]), toByte(value[1]), toByte(value[2])});
            break;
        case Property::VISIBLE:
            node->setVisible(value[0] > 0.5f);
            break;
        case Property::IMAGE: {
            const auto index = static_cast<std::size_t>(value[0]);
            // An index beyond the image list, or a target that isn't an ImageNode, leaves the
            // picture unchanged.
            if (auto* sprite = dynamic_cast<ImageNode*>(node);
                sprite && index < track.shape->images.size()) {
                sprite->setTextureFile(track.shape->images[index]);
            }
            break;
        }
    }
}

TrackCurve::Value Timeline::read(const Track& track) {
    const Node* node = track.target;
    switch (track.shape->property) {
        case Property::POSITION:
            return {node->position().x, node->position().y, 0.0f};
        case Property::SCALE:
            return {node->scaleX(), node->scaleY(), 0.0f};
        case Property::ROTATION:
            return {node->rotation(), 0.0f, 0.0f};
        case Property::OPACITY:
            return {float(node->opacity()), 0.0f, 0.0f};
        case Property::COLOR:
            return {float(node->color().r), float(node->color().g), float(node->color().b)};
        case Property::VISIBLE:
            return {node->isVisible() ? 1.0f : 0.0f, 0.0f, 0.0f};
        // No value is read back for images; the zeros returned below keep the captured list
        // aligned with the tracks.
        case Property::IMAGE:
            break;
    }
    return {};
}

}  // namespace eg
