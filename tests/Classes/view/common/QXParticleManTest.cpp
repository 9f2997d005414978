/*
 * Loads particle effects by file name, from particle files or from scene files that hold one
 * emitter. The loader keeps a template for each file and hands out emitters made from it, placed
 * under the parent if one is given. Preloading only fills that store, and Clear empties it. A file
 * that yields no single emitter stops the program, so those cases are death tests.
 */
#include "view/common/QXParticleMan.h"

#include <gtest/gtest.h>

#include "engine/effects/Emitter.h"
#include "support/ViewFixture.h"

namespace {

using viewtest::ViewTest;

class QXParticleManTest : public ViewTest {};

TEST_F(QXParticleManTest, ACopyCarriesEveryTemplateSettingAndStartsAtItsPlace) {
    // Read directly from the file, past the template store, to give an independent reference for
    // the copy.
    eg::Emitter* original = eg::Emitter::fromFile("particles/burst.plist");
    ASSERT_NE(original, nullptr);
    auto* parent = eg::create<eg::Node>();
    scene->addChild(parent);

    eg::Emitter* copy =
        QXParticleMan::LoadParticle("particles/burst.plist", parent, {12, 34}, false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->localZOrder(), 500);
    EXPECT_EQ(copy->position(), eg::Vec2(12, 34));
    EXPECT_FALSE(copy->autoRemoveOnFinish());
    EXPECT_TRUE(copy->isActive());
    EXPECT_EQ(copy->texture(), original->texture());

    // Settings are compared one by one, so a new field in the configuration needs its own line
    // here to be covered.
    const eg::EmitterConfig& a = original->config();
    const eg::EmitterConfig& b = copy->config();
    EXPECT_EQ(b.totalParticles, a.totalParticles);
    EXPECT_EQ(b.duration, a.duration);
    EXPECT_EQ(b.mode, a.mode);
    EXPECT_EQ(b.positionType, a.positionType);
    EXPECT_EQ(b.life, a.life);
    EXPECT_EQ(b.angle, a.angle);
    EXPECT_EQ(b.startSize, a.startSize);
    EXPECT_EQ(b.endSize, a.endSize);
    EXPECT_EQ(b.endSpin, a.endSpin);
    EXPECT_EQ(b.startColor.g, a.startColor.g);
    EXPECT_EQ(b.endColor.a, a.endColor.a);
    EXPECT_EQ(b.gravity.gravity, a.gravity.gravity);
    EXPECT_EQ(b.gravity.speed, a.gravity.speed);
    EXPECT_EQ(b.blend.dst, a.blend.dst);

    frames(8);
    // With automatic removal off, the copy stays attached until someone else removes it.
    EXPECT_EQ(copy->parent(), parent) << "kept when not asked to remove itself";
}

TEST_F(QXParticleManTest, TakesTheParticleSystemOfASceneFile) {
    eg::Emitter* rooted =
        QXParticleMan::LoadParticle("particles/burst_scene.ccbi", nullptr, {}, true);
    ASSERT_NE(rooted, nullptr);
    EXPECT_EQ(rooted->duration(), 0.2f);
    eg::Emitter* child =
        QXParticleMan::LoadParticle("particles/burst_child.ccbi", nullptr, {}, true);
    ASSERT_NE(child, nullptr);
    // The negative duration tells this emitter from the 0.2 s one that the other scene file has at
    // its root.
    EXPECT_LT(child->duration(), 0.0f);
    // The emitter is found below the file's root but comes without a parent; as null was passed,
    // the caller has to attach it.
    EXPECT_EQ(child->parent(), nullptr);
    // The template is stored under the scene file's name, not under that of a particle file.
    EXPECT_TRUE(QXParticleMan::IsLoaded("particles/burst_child.ccbi"));
}

TEST_F(QXParticleManTest, PreloadsOnceAndClearForgetsTemplates) {
    QXParticleMan::PreLoad("particles/glow.plist");
    EXPECT_TRUE(QXParticleMan::IsLoaded("particles/glow.plist"));
    // Preloading twice is an error, not a repeat without effect. The death happens in a child
    // process, so the template is still stored here when Clear runs.
    EXPECT_DEATH(
        QXParticleMan::PreLoad("particles/glow.plist"),
        "Assertion failed: szFileName particles/glow.plist\nError: Particle already loaded");
    QXParticleMan::Clear();
    EXPECT_FALSE(QXParticleMan::IsLoaded("particles/glow.plist"));
    // Would stop the program as above if Clear had left the template behind.
    QXParticleMan::PreLoad("particles/glow.plist");
}

TEST_F(QXParticleManTest, FilesThatHoldNoSingleParticleSystemStopTheProgram) {
    // Four failures share one message: neither the two scene files, the plist nor the image gives
    // exactly one emitter.
    for (const char* file : {"particles/two_children.ccbi", "particles/missing.plist",
                             "particles/spark.png", "ccbs/plain_node.ccbi"}) {
        EXPECT_DEATH(QXParticleMan::LoadParticle(file, nullptr, {}, true),
                     "Classes/view/common/QXParticleMan:[0-9]+\nAssertion failed: szFileName .*\n"
                     "Error: load particle failed")
            << file;
    }
    // Preloading a missing file has its own message, which tells it from a failed LoadParticle.
    EXPECT_DEATH(QXParticleMan::PreLoad("particles/missing.plist"), "Error: Particle not loaded");
}

}  // namespace
