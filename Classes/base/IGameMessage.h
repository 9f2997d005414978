#pragma once

// A piece of work handed to the main thread: built on any thread (it only stores what it
// needs), handled once on the main thread, where it may change game state. A non-zero unique
// code lets the queue drop a second copy that arrives before the first was handled.
class IGameMessage {
public:
    virtual ~IGameMessage() = default;
    virtual void Handle() = 0;
    virtual int GetUniqueCode() const { return uniqueCode_; }
    virtual void SetUniqueCode(int code) { uniqueCode_ = code; }

private:
    int uniqueCode_ = 0;
};
