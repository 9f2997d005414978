#pragma once

#include <string>

namespace eg {
class Node;
}

// The pool of built scene-file trees, per file. Items appear many times on one screen and
// come and go often (letters, list cells, flying coins), so each tree is built once and handed
// out again after its parent dropped it. The pool holds one reference to every tree it built;
// a handed-out tree whose only reference is the pool's has been dropped and is free again.
//
// Scene files are read only from the packaged search paths, never from files the game wrote
// or downloaded.
class QXCCBCache {
public:
    static void Initialize();
    // A tree of `file` (".ccbi" is added when missing): a free one when there is one, else a
    // new one. Its auto-play timeline starts again and its particle systems update again.
    static eg::Node* LoadCCB(const std::string& file);
    // Builds `count` trees of `file` ahead of use, with their actions stopped.
    static void PreLoadCCB(const std::string& file, int count);
    // Asks for `count` trees of `file` to be built ahead of use, a few at a time by
    // BuildPreloads in frames that follow, so that a screen opened later finds them ready
    // without the start waiting for them. A tree LoadCCB has to build meanwhile counts as one
    // of them.
    static void PreLoadCCBLater(const std::string& file, int count);
    // Builds at most `maxTrees` of the trees asked for by PreLoadCCBLater, in the order they
    // were asked for; returns how many remain.
    static int BuildPreloads(int maxTrees);
    // Returns dropped trees to their free lists; every frame, and after screens rebuilt many
    // items.
    static void Update();
    // Releases the free trees (handed-out ones stay).
    static void ClearCache();
    // Releases every tree and forgets the trees still to be built.
    static void Finalize();

    // Pool contents of `file` (by the name it was asked for), for diagnostics and tests.
    static int FreeCount(const std::string& file);
    static int InUseCount(const std::string& file);
    static bool IsFree(const std::string& file, const eg::Node* node);
    // Trees asked for by PreLoadCCBLater and not built yet, over every file.
    static int PendingPreloadCount();

    // The bytes of a packaged scene file, by the name it is asked for; false when the name
    // is not a plain relative path, or the file is missing, empty, or outside the packaged
    // search paths.
    static bool ReadPackagedFile(const std::string& name, std::string& bytes);
};
