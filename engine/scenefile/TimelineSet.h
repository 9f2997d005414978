#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scenefile/Timeline.h"

namespace eg {

class Node;
class TimelineAction;

// The timeline manager of one built scene file (and of each embedded file): its named
// timelines, which one runs, which completed last, and the one completion callback. It lives as
// the user object of the file's root node; a timeline runs as an action of that root, so it
// advances with the scheduler, pauses while the root is off stage, and ends when the root's
// actions are stopped.
class TimelineSet : public Object {
public:
    using Completion = std::function<void(const std::string& name)>;

    // `root` owns the set through its user object; the set does not retain it.
    explicit TimelineSet(Node* root) : root_(root) {}

    // The manager of a built file's root, or null for any other node.
    static TimelineSet* of(const Node* node);

    void add(std::shared_ptr<const Timeline> timeline);
    void setAutoPlay(const std::string& name) { autoPlay_ = name; }

    Node* root() const { return root_; }
    const std::string& autoPlay() const { return autoPlay_; }
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // Seconds; 0 for an unknown name.
    float length(const std::string& name) const;
    std::vector<std::string> names() const;

    // Starts `name` in place of the running timeline; false (logged) for an unknown name.
    bool play(const std::string& name, float tween = 0.0f);
    // Starts the auto-play timeline; false when the file has none.
    bool playAutoPlay();
    // Stops the running timeline without reporting a completion.
    void stop();

    bool isRunning() const { return running_ != nullptr; }
    // The running timeline's name, empty when none runs.
    const std::string& runningName() const;
    // The name of the timeline that completed last, empty before the first completion.
    const std::string& lastCompletedName() const { return lastCompleted_; }

    // Called after every completed timeline; one per set.
    void setCompletion(Completion completion) { completion_ = std::move(completion); }
    void clearCompletion() { completion_ = nullptr; }

private:
    friend class TimelineAction;

    const Timeline* find(const std::string& name) const;
    bool runs(const TimelineAction* action) const { return running_ == action; }
    void finished(TimelineAction* action);
    void stopped(TimelineAction* action);

    Node* root_;
    std::vector<std::shared_ptr<const Timeline>> timelines_;
    std::string autoPlay_;
    std::string lastCompleted_;
    Completion completion_;
    TimelineAction* running_ = nullptr;
};

}  // namespace eg
