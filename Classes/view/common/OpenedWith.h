#pragma once

// A screen the view manager opens with arguments (the shop with where it was opened from, the
// guide with its pages): right after the push the manager hands them to `show`. A screen class
// takes this as a second base with the argument types of its opening operation.
template <class... Args>
class OpenedWith {
public:
    virtual void show(Args... args) = 0;

protected:
    ~OpenedWith() = default;
};
