#include "engine/actions/ActionRunner.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Diag.h"
#include "engine/nodes/Node.h"

namespace eg {

void ActionRunner::add(Action* action, Node* target) {
    if (!action || !target) {
        Diag::assertion("Invalid parameters.");
        return;
    }
    if (action->target()) {
        Diag::assertion("action already running");
        return;
    }
    action->retain();
    ++target->actionCount_;
    entries_.push_back({action, target, ticking_ ? pass_ : 0});
    action->start(target);
}

// Marks an entry finished. `stop` waits while the action is inside its own step, so a
// sequence that removes its node can finish the step it is in.
void ActionRunner::retire(Entry& entry) {
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    --entry.target->actionCount_;
    if (entry.action != stepping_) {
        entry.action->stop();
        entry.stopped = true;
    }
}

void ActionRunner::stop(Action* action) {
    for (Entry& entry : entries_) {
        if (entry.action == action) {
            retire(entry);
        }
    }
    compact();
}

void ActionRunner::stopAll(Node* target) {
    if (target->actionCount_ == 0) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.target == target) {
            retire(entry);
        }
    }
    compact();
}

std::size_t ActionRunner::total() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionRunner::tick(float dt) {
    ticking_ = true;
    ++pass_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].pass == pass_ || !entries_[i].target->isRunning()) {
            continue;
        }
        Action* action = entries_[i].action;
        Node* target = entries_[i].target;
        // The step may remove and release the node; it lives until the step is over.
        target->retain();
        stepping_ = action;
        action->step(dt);
        stepping_ = nullptr;
        Entry& entry = entries_[i];
        if (!entry.dead && action->isDone()) {
            retire(entry);
        } else if (entry.dead && !entry.stopped) {
            action->stop();
            entry.stopped = true;
        }
        target->release();
    }
    ticking_ = false;
    compact();
}

void ActionRunner::compact() {
    if (ticking_) {
        return;
    }
    std::vector<Action*> finished;
    std::erase_if(entries_, [&](const Entry& entry) {
        if (entry.dead) {
            finished.push_back(entry.action);
        }
        return entry.dead;
    });
    // Released after the list is consistent: destructors may stop other actions.
    for (Action* action : finished) {
        action->release();
    }
}

void ActionRunner::clear() {
    for (Entry& entry : entries_) {
        retire(entry);
    }
    compact();
}

}  // namespace eg
