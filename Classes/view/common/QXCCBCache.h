#pragma once

// The pool of built scene-file items. Only its per-frame hook exists so far; pooling is still
// to be written.
class QXCCBCache {
public:
    static void Initialize();
    static void Update();
};
