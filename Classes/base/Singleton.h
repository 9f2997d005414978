#pragma once

// A process-wide instance created on first use and destroyed at process exit. A class takes
// part by deriving from Singleton<Itself> and befriending it when its constructor is private.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* GetInstancePtr() {
        static T instance;
        return &instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};
