#pragma once

#include "engine/core/Context.h"

// One instance per engine context, created on first use and destroyed with the context (for
// the process's own context: never). A class takes part by deriving from Singleton<Itself>
// and befriending it when its constructor is private.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T* GetInstancePtr() {
        return &eg::Context::current().get<T>([] { return new T(); });
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};
