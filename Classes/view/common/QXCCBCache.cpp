#include "view/common/QXCCBCache.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/Node.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/TimelineSet.h"
#include "engine/services/Files.h"

namespace {

constexpr std::string_view kSceneSuffix = ".ccbi";
// The update priority particle systems run at; re-applied when a pooled tree is reused.
constexpr int kParticlePriority = 1;

using NodeList = std::vector<eg::Retained<eg::Node>>;

// The trees of one scene file: built and free, and handed out; and the file read once (with
// the files it embeds, which its reader keeps), so every further tree is only built.
struct NodeCacheListPair {
    NodeList freeList;
    NodeList inUseList;
    std::unique_ptr<eg::SceneFileReader> reader;
    std::shared_ptr<const eg::SceneFileDocument> document;
};

// Trees of one file still to be built ahead of use.
struct PendingPreload {
    std::string file;
    int count = 0;
};

// The built trees belong to the current engine context, like the nodes in them.
struct Entries {
    std::map<std::string, NodeCacheListPair> byFile;
    std::deque<PendingPreload> pending;
};

Entries& entries() {
    return eg::Context::current().get<Entries>();
}

std::map<std::string, NodeCacheListPair>& cache() {
    return entries().byFile;
}

// A tree of `file` built on demand stands for one of the trees still to be built ahead.
void countAgainstPending(const std::string& file) {
    std::deque<PendingPreload>& pending = entries().pending;
    const auto found = std::find_if(pending.begin(), pending.end(),
                                    [&file](const PendingPreload& p) { return p.file == file; });
    if (found != pending.end() && --found->count == 0) {
        pending.erase(found);
    }
}

const Logger& logger() {
    static const Logger instance("QXCCBCache");
    return instance;
}

std::string withSceneSuffix(const std::string& file) {
    const bool hasSuffix =
        file.size() >= kSceneSuffix.size() &&
        file.compare(file.size() - kSceneSuffix.size(), kSceneSuffix.size(), kSceneSuffix) == 0;
    return hasSuffix ? file : file + std::string(kSceneSuffix);
}

// A relative path of plain segments: no root, no "." or ".." segment, no backslash.
bool isPlainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) {
        return false;
    }
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        path.remove_prefix(slash + 1);
    }
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

eg::Size windowSize() {
    return eg::Stage::instance().winSize();
}

// Particle systems of a reused tree start their per-frame updates over.
void rescheduleParticles(eg::Node* node) {
    if (auto* particle = dynamic_cast<eg::Emitter*>(node)) {
        particle->stopEachFrame();
        particle->onEachFrame(kParticlePriority);
    }
    for (eg::Node* child : node->children()) {
        rescheduleParticles(child);
    }
}

std::string readSceneFile(const std::string& name) {
    std::string bytes;
    if (!QXCCBCache::ReadPackagedFile(name, bytes)) {
        QX_FATAL_ARG("szFileName", name, "failed to load ccb!");
    }
    return bytes;
}

// A new tree of `entry`'s file, which is read and parsed on first use.
eg::Node* buildTree(NodeCacheListPair& entry, const std::string& name) {
    if (!entry.document) {
        entry.reader = std::make_unique<eg::SceneFileReader>();
        entry.document = entry.reader->loadBytes(readSceneFile(name), name);
        if (!entry.document) {
            QX_FATAL_ARG("szFileName", name, "failed to load ccb!");
        }
    }
    eg::Node* node = entry.reader->build(*entry.document, windowSize());
    if (node == nullptr) {
        QX_FATAL_ARG("szFileName", name, "failed to load ccb!");
    }
    return node;
}

}  // namespace

void QXCCBCache::Initialize() {}

bool QXCCBCache::ReadPackagedFile(const std::string& name, std::string& bytes) {
    if (!isPlainRelativePath(name)) {
        logger().error("scene file name %s is not a relative path", name.c_str());
        return false;
    }
    const eg::Files& files = eg::Files::instance();
    const std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty() || startsWith(fullPath, files.writablePath())) {
        logger().error("scene file %s is not packaged", name.c_str());
        return false;
    }
    bytes = files.getStringFromFile(fullPath);
    return !bytes.empty();
}

// Steps: find the file's entry; take a free tree or build one; hand it out; restart its
// auto-play timeline; restart its particle updates.
eg::Node* QXCCBCache::LoadCCB(const std::string& file) {
    NodeCacheListPair& entry = cache()[file];
    eg::Retained<eg::Node> node;
    if (!entry.freeList.empty()) {
        node = std::move(entry.freeList.front());
        entry.freeList.erase(entry.freeList.begin());
    } else {
        node = buildTree(entry, withSceneSuffix(file));
        countAgainstPending(file);
    }
    eg::Node* handedOut = node.get();
    entry.inUseList.push_back(std::move(node));
    if (eg::TimelineSet* timelines = eg::TimelineSet::of(handedOut)) {
        timelines->playAutoPlay();
    }
    rescheduleParticles(handedOut);
    return handedOut;
}

void QXCCBCache::PreLoadCCB(const std::string& file, int count) {
    const std::string name = withSceneSuffix(file);
    NodeCacheListPair& entry = cache()[file];
    for (int i = 0; i < count; ++i) {
        eg::Node* node = buildTree(entry, name);
        node->stopActions();
        entry.freeList.emplace_back(node);
    }
}

void QXCCBCache::PreLoadCCBLater(const std::string& file, int count) {
    if (count > 0) {
        entries().pending.push_back({file, count});
    }
}

int QXCCBCache::BuildPreloads(int maxTrees) {
    std::deque<PendingPreload>& pending = entries().pending;
    for (int built = 0; built < maxTrees && !pending.empty(); ++built) {
        const std::string file = pending.front().file;
        if (--pending.front().count == 0) {
            pending.pop_front();
        }
        PreLoadCCB(file, 1);
    }
    return PendingPreloadCount();
}

int QXCCBCache::PendingPreloadCount() {
    int count = 0;
    for (const PendingPreload& p : entries().pending) {
        count += p.count;
    }
    return count;
}

void QXCCBCache::Update() {
    for (auto& [file, entry] : cache()) {
        NodeList& inUse = entry.inUseList;
        const auto dropped = std::stable_partition(
            inUse.begin(), inUse.end(),
            [](const eg::Retained<eg::Node>& node) { return node->refCount() != 1; });
        std::move(dropped, inUse.end(), std::back_inserter(entry.freeList));
        inUse.erase(dropped, inUse.end());
    }
}

void QXCCBCache::ClearCache() {
    for (auto& [file, entry] : cache()) {
        entry.freeList.clear();
    }
}

void QXCCBCache::Finalize() {
    cache().clear();
    entries().pending.clear();
}

int QXCCBCache::FreeCount(const std::string& file) {
    const auto found = cache().find(file);
    return found == cache().end() ? 0 : static_cast<int>(found->second.freeList.size());
}

int QXCCBCache::InUseCount(const std::string& file) {
    const auto found = cache().find(file);
    return found == cache().end() ? 0 : static_cast<int>(found->second.inUseList.size());
}

bool QXCCBCache::IsFree(const std::string& file, const eg::Node* node) {
    const auto found = cache().find(file);
    if (found == cache().end()) {
        return false;
    }
    const NodeList& free = found->second.freeList;
    return std::any_of(free.begin(), free.end(),
                       [node](const eg::Retained<eg::Node>& held) { return held.get() == node; });
}
