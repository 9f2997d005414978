#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eg {

class Action;
class Node;

// Runs every node's actions once per frame. An action of a node that is off stage keeps its
// place but does not advance; clean-up removes it. The runner retains running actions, not
// their nodes, so a node's reference count shows only who really holds it.
class ActionRunner {
public:
    // Starts `action` on `target` at once; it first advances in the next action pass.
    void add(Action* action, Node* target);
    void stop(Action* action);
    void stopAll(Node* target);
    std::size_t total() const;

    void tick(float dt);
    void clear();

private:
    struct Entry {
        Action* action;
        Node* target;
        std::uint64_t pass;
        bool dead = false;
        bool stopped = false;
    };

    void retire(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::uint64_t pass_ = 0;
    bool ticking_ = false;
    const Action* stepping_ = nullptr;
};

}  // namespace eg
