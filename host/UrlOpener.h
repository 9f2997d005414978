#pragma once

#include <string>

// Opens web and mail addresses with the desktop's opener program ("xdg-open"). The address is
// the program's one argument, passed straight to the new process: no shell ever reads it.
// Only "https:" and "mailto:" addresses are opened, and none with control characters.
class UrlOpener {
public:
    explicit UrlOpener(std::string program = "xdg-open");

    static bool IsOpenable(const std::string& url);

    // Starts the opener and returns without waiting (the child is reaped in the background).
    // False when the address is refused or the program cannot be started.
    bool open(const std::string& url) const;
    // Starts the opener and waits for it; its exit status, or -1 when refused or not started.
    int openAndWait(const std::string& url) const;

private:
    // The child's process id, or -1.
    int spawn(const std::string& url) const;

    std::string program_;
};
