#include "view/common/QXParticleMan.h"

#include <map>

#include "base/FatalAssert.h"
#include "base/Logger.h"
#include "engine/app/Stage.h"
#include "engine/core/Context.h"
#include "engine/effects/Emitter.h"
#include "engine/scenefile/SceneFileReader.h"
#include "view/common/QXCCBCache.h"

namespace {

// Spawned effects draw above the siblings an artist places around their anchor.
constexpr int kEffectZOrder = 500;

// The loaded emitters belong to the current engine context, like their textures.
struct Templates {
    std::map<std::string, eg::Retained<eg::Emitter>> byFile;
};

std::map<std::string, eg::Retained<eg::Emitter>>& templates() {
    return eg::Context::current().get<Templates>().byFile;
}

const Logger& logger() {
    static const Logger instance("QXParticleMan");
    return instance;
}

eg::Emitter* loadDescription(const std::string& file) {
    std::string bytes;
    return QXCCBCache::ReadPackagedFile(file, bytes) ? eg::Emitter::fromFile(file) : nullptr;
}

// The scene file's root when it is a particle system, or its only child when that is one.
eg::Emitter* loadScene(const std::string& file) {
    std::string bytes;
    if (!QXCCBCache::ReadPackagedFile(file, bytes)) {
        return nullptr;
    }
    eg::SceneFileReader reader;
    eg::Node* root = reader.readBytes(bytes, file, eg::Stage::instance().winSize());
    if (root == nullptr) {
        return nullptr;
    }
    if (auto* particle = dynamic_cast<eg::Emitter*>(root)) {
        return particle;
    }
    if (root->childCount() != 1) {
        return nullptr;
    }
    auto* child = dynamic_cast<eg::Emitter*>(root->children().front());
    if (child != nullptr) {
        child->retain();
        child->removeFromParent();
        child->autorelease();
    }
    return child;
}

// The template of `file`, loaded and kept on first use; null when the file cannot be read.
eg::Emitter* findOrLoadTemplate(const std::string& file) {
    if (const auto found = templates().find(file); found != templates().end()) {
        return found->second.get();
    }
    logger().debug("Load particle: %s\r\n", file.c_str());
    eg::Emitter* loaded = nullptr;
    if (file.find(".plist") != std::string::npos) {
        loaded = loadDescription(file);
    } else if (file.find(".ccbi") != std::string::npos) {
        loaded = loadScene(file);
    }
    if (loaded != nullptr) {
        templates().emplace(file, loaded);
    }
    return loaded;
}

}  // namespace

void QXParticleMan::Initialize() {}

// Steps: the template; a copy of every emitter setting; placed, started and told whether to
// remove itself.
eg::Emitter* QXParticleMan::LoadParticle(const std::string& file, eg::Node* parent,
                                         eg::Vec2 position, bool autoRemove) {
    eg::Emitter* source = findOrLoadTemplate(file);
    if (source == nullptr) {
        QX_FATAL_ARG("szFileName", file, "load particle failed");
    }
    auto* particle = eg::create<eg::Emitter>(source->totalParticles());
    particle->setConfig(source->config());
    particle->setTexture(source->texture());
    particle->setPosition(position);
    if (parent != nullptr) {
        parent->addChild(particle, kEffectZOrder);
    }
    particle->reset();
    particle->setAutoRemoveOnFinish(autoRemove);
    return particle;
}

void QXParticleMan::PreLoad(const std::string& file) {
    if (IsLoaded(file)) {
        QX_FATAL_ARG("szFileName", file, "Particle already loaded");
    }
    if (findOrLoadTemplate(file) == nullptr) {
        QX_FATAL_ARG("szFileName", file, "Particle not loaded");
    }
}

void QXParticleMan::Clear() {
    templates().clear();
}

bool QXParticleMan::IsLoaded(const std::string& file) {
    return templates().count(file) != 0;
}
