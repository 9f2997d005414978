/*
 * Checks texture loading, nine-slice layout, clipping, plist parsing, particle emitters and the
 * random generator against small data files and values worked out by hand. In the emitter tests,
 * plist text or hand-set fields fill an EmitterConfig, and an Emitter spawns particles from it as
 * frames() advances the stage. By the expected values thirty frames make one second, so the sums
 * below take a frame as 1/30 s. The texture cache is a singleton that outlives a single test, so
 * tests that load files clear it when they finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/MoveTo.h"
#include "engine/core/Rng.h"
#include "engine/effects/CustomDrawNode.h"
#include "engine/effects/Emitter.h"
#include "engine/effects/EmitterConfig.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/SliceImage.h"
#include "engine/resources/PlistDict.h"
#include "engine/resources/Texture.h"
#include "engine/resources/Textures.h"
#include "engine/services/Files.h"
#include "support/EngineFixture.h"
#include "support/SavedFileSettings.h"

namespace {

using enginetest::EngineTest;

// Joins the data directory, /engine/ and the name. It does not look whether the file exists, so
// tests can ask for missing ones.
std::string fixture(const std::string& name) {
    return std::string(WORDLOOM_TEST_DATA_DIR) + "/engine/" + name;
}

// ---- textures -------------------------------------------------------------------------------

TEST_F(EngineTest, TextureCacheReadsPngSizesAndSharesOneTexturePerFile) {
    eg::Textures& textures = eg::Textures::instance();
    // The size check at the end counts exactly one entry, so leftovers from an earlier test must
    // go first. Failed loads leave no entry: four add() calls with three names still end at size
    // 1.
    textures.clear();
    eg::Texture* dot = textures.add(fixture("dot.png"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 4);
    EXPECT_EQ(dot->height(), 2);
    EXPECT_EQ(textures.add(fixture("dot.png")), dot);
    EXPECT_EQ(textures.find(fixture("dot.png")), dot);
    EXPECT_EQ(textures.add(fixture("not_png.png")), nullptr);
    EXPECT_EQ(textures.add(fixture("missing.png")), nullptr);
    EXPECT_EQ(textures.size(), 1u);
    textures.clear();
}

TEST_F(EngineTest, TextureCacheFindsRelativePathsThroughTheSearchPaths) {
    eg::Textures& textures = eg::Textures::instance();
    textures.clear();
    eg::Texture* relative = nullptr;
    eg::Texture* absolute = nullptr;
    {
        testsupport::SavedFileSettings savedFiles;
        eg::Files::instance().setResourceRoot(WORDLOOM_TEST_DATA_DIR);
        // Root, search path and name join to the same file that fixture("spark.png") names in
        // full, so both adds must give one texture.
        eg::Files::instance().setSearchPaths({"engine"});
        relative = textures.add("spark.png");
        absolute = textures.add(fixture("spark.png"));
    }
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative, absolute);
    EXPECT_EQ(relative->size(), (eg::Size{32, 16}));
    textures.clear();
}

TEST(TextureTest, PngHeaderChecks) {
    // The start of a PNG: the 8-byte signature, a chunk length of 13, the IHDR tag, then width and
    // height as big-endian 32-bit numbers. Width is 0, 0, 1, 0, which is 256, and height is 0, 0,
    // 0, 3. Cut to 20 bytes, it ends right after the width and must be refused.
    const std::uint8_t good[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    1,    0,    0, 0, 0, 3};
    int w = 0;
    int h = 0;
    EXPECT_TRUE(eg::Texture::readPngSize(good, sizeof good, w, h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 3);
    EXPECT_FALSE(eg::Texture::readPngSize(good, 20, w, h));
    std::uint8_t zeroWidth[24];
    std::copy(std::begin(good), std::end(good), zeroWidth);
    // Byte 18 is the one non-zero byte of the width, so clearing it turns 256 into 0, and a zero
    // dimension is refused.
    zeroWidth[18] = 0;
    EXPECT_FALSE(eg::Texture::readPngSize(zeroWidth, sizeof zeroWidth, w, h));
}

TEST_F(EngineTest, SpriteShowsTheWholeNewTexture) {
    eg::ImageNode* sprite = eg::ImageNode::fromFile(fixture("spark.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), (eg::Size{32, 16}));
    // A new texture also resets the shown rectangle and the content size; otherwise the sprite
    // would keep the 32 by 16 area of spark.png on a 4 by 2 image.
    ASSERT_TRUE(sprite->setTextureFile(fixture("dot.png")));
    EXPECT_EQ(sprite->textureRect(), (eg::Rect{0, 0, 4, 2}));
    EXPECT_EQ(sprite->contentSize(), (eg::Size{4, 2}));
    EXPECT_EQ(eg::ImageNode::fromFile(fixture("missing.png")), nullptr);
    eg::Textures::instance().clear();
}

// ---- nine-slice -----------------------------------------------------------------------------

struct SliceCase {
    const char* name;
    eg::Size preferred;
    std::size_t patches;
    float leftCapWidth;
    float centreWidth;
};

// The middle column takes what the caps leave: 100 - 10 - 10 = 80 in the first case. At a width of
// 10 the two caps would need 20, so both shrink to 5 and nothing is left between them, which gives
// 2 columns by 3 rows = 6 patches.
const SliceCase kSlices[] = {
    {"stretched both ways", {100, 50}, 9, 10, 80},
    {"zero width draws nothing", {0, 50}, 0, 0, 0},
    {"narrower than both caps: caps shrink, no middle column", {10, 50}, 6, 5, 0},
    {"exactly the texture size", {30, 30}, 9, 10, 10},
};

class SliceTest : public EngineTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SliceTest, PatchesFillThePreferredSize) {
    const SliceCase& c = GetParam();
    auto* texture = eg::create<eg::Texture>("frame", 30, 30);
    auto* slice = eg::create<eg::SliceImage>();
    slice->setTexture(texture);
    EXPECT_EQ(slice->preferredSize(), (eg::Size{30, 30}));
    slice->setCapInsets({10, 10, 10, 10});
    slice->setPreferredSize(c.preferred);
    const auto patches = slice->patches();
    ASSERT_EQ(patches.size(), c.patches) << c.name;
    if (patches.empty()) {
        return;
    }
    // Adding up the target areas shows a gap or an overlap as a wrong total: 100 by 50 must come
    // to 5000, the shrunken 10 by 50 to 500.
    float covered = 0.0f;
    for (const auto& patch : patches) {
        covered += patch.target.size.width * patch.target.size.height;
    }
    EXPECT_NEAR(covered, c.preferred.width * c.preferred.height, 1e-3f) << c.name;
    // The first patch is the bottom-left corner, cut from the texture's bottom rows.
    EXPECT_NEAR(patches[0].target.size.width, c.leftCapWidth, 1e-4f) << c.name;
    // Texture rows count from the top, so the bottom 10 of 30 rows start at y = 20. The source
    // stays 10 wide even where the target cap shrinks to 5: the corner is squeezed, not cropped.
    EXPECT_EQ(patches[0].source, (eg::Rect{0, 20, 10, 10})) << c.name;
    if (c.patches == 9) {
        // Index 4 is the middle of nine patches, cut from the 10 by 10 area that the caps leave of
        // the texture. With six patches there is no middle one to check.
        EXPECT_NEAR(patches[4].target.size.width, c.centreWidth, 1e-4f) << c.name;
        EXPECT_EQ(patches[4].source, (eg::Rect{10, 10, 10, 10})) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliceTest, ::testing::ValuesIn(kSlices));

// ---- clipping -------------------------------------------------------------------------------

TEST_F(EngineTest, StencilLivesOnStageWithItsMaskWithoutBeingAChild) {
    auto* mask = eg::create<eg::MaskNode>();
    auto* stencil = eg::create<eg::ImageNode>();
    mask->setStencil(stencil);
    EXPECT_FLOAT_EQ(mask->alphaThreshold(), 1.0f);
    EXPECT_FALSE(mask->isInverted());
    EXPECT_EQ(mask->childCount(), 0u);
    // The action is given to the stencil while it is off stage. It plays once the mask enters the
    // scene, and its 0.1 s are over after the three frames below.
    stencil->run(eg::create<eg::MoveTo>(0.1f, eg::Vec2{10, 0}));
    scene->addChild(mask);
    EXPECT_TRUE(stencil->isRunning());
    frames(3);
    EXPECT_EQ(stencil->position(), (eg::Vec2{10, 0}));
    // After the frames the scene holds the remaining reference, so without this retain the removal
    // would destroy the mask and the calls below would use a dangling pointer.
    mask->retain();
    mask->removeFromParent(false);
    EXPECT_FALSE(stencil->isRunning());
    mask->setAlphaThreshold(0.5f);
    EXPECT_FLOAT_EQ(mask->alphaThreshold(), 0.5f);
    mask->release();
}

// ---- custom draw ----------------------------------------------------------------------------

TEST_F(EngineTest, CustomDrawNodeKeepsItsTextureAndBlend) {
    auto* line = eg::create<eg::CustomDrawNode>();
    auto* brush = eg::create<eg::Texture>("brush", 16, 64);
    line->setTexture(brush);
    line->setBlend(eg::BlendFunc::additive());
    EXPECT_EQ(line->texture(), brush);
    // One reference is the pending autorelease that eg::create leaves, the other is the node's
    // own, which keeps the brush alive after the pending one is drained.
    EXPECT_EQ(brush->refCount(), 2);
    EXPECT_EQ(line->blend(), eg::BlendFunc::additive());
}

// ---- particle descriptions ------------------------------------------------------------------

TEST(PlistDictTest, ReadsScalarsAndSkipsNestedContainers) {
    eg::PlistDict dict;
    ASSERT_TRUE(dict.parse(R"(<?xml version="1.0"?><plist><dict>
        <key>a</key><real>1.5</real><key>b</key><string>x &amp; y</string>
        <key>skip</key><array><dict><key>c</key><real>2</real></dict></array>
        <key>on</key><true/><key>n</key><integer>-3</integer></dict></plist>)"));
    EXPECT_FLOAT_EQ(dict.number("a"), 1.5f);
    EXPECT_EQ(dict.text("b").value_or(""), "x & y");
    // The key c sits in a dictionary inside an array. The parser steps over the whole value of
    // skip and then goes on with the keys after it, as on and n show.
    EXPECT_FALSE(dict.has("c"));
    EXPECT_FLOAT_EQ(dict.number("on"), 1.0f);
    EXPECT_FLOAT_EQ(dict.number("n"), -3.0f);
    EXPECT_FLOAT_EQ(dict.number("missing", 7.0f), 7.0f);
    std::string error;
    EXPECT_FALSE(dict.parse("<plist><dict><key>a</key><real>1</real>", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(dict.parse("just text", &error));
}

TEST(PlistDictTest, MalformedAndHostileDocumentsAreRefused) {
    const std::string deep = "<plist><dict><key>k</key>" + std::string(1000, '<') + "x";
    const struct {
        const char* what;
        std::string xml;
    } cases[] = {
        {"an empty tag name", "<plist><dict><key>a</key><></dict></plist>"},
        {"an empty closing tag", "<plist><dict></></dict></plist>"},
        {"mismatched tags", "<plist><dict><key>a</key><real>1</string></dict></plist>"},
        {"entity declarations",
         "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<plist><dict><key>a</key><string>&b;</string></dict></plist>"},
        {"deep nesting", "<plist><dict><key>k</key><array>" + std::string(100, ' ') +
                             [] {
                                 // Adds 100 opening array tags to the one before the spaces, so
                                 // 101 are open when the closing dict tag arrives.
                                 std::string open;
                                 for (int i = 0; i < 100; ++i) {
                                     open += "<array>";
                                 }
                                 return open;
                             }() +
                             "</dict></plist>"},
        {"cut off", deep},
    };
    for (const auto& c : cases) {
        eg::PlistDict dict;
        std::string error;
        EXPECT_FALSE(dict.parse(c.xml, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // A refused document leaves no entries, so a caller cannot pick up values read before the
        // error.
        EXPECT_EQ(dict.size(), 0u) << c.what;
    }
    // The usual document type line names the DTD; it is accepted and never fetched.
    eg::PlistDict dict;
    ASSERT_TRUE(dict.parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>a</key><real> 2.5 </real><key>e</key><string/>
<key>inf</key><real>inf</real><key>nan</key><real>nan</real></dict></plist>)"));
    EXPECT_FLOAT_EQ(dict.number("a"), 2.5f);
    EXPECT_EQ(dict.text("e").value_or("?"), "");
    // The texts inf and nan do not count as numbers, so the fallback of 4 comes back and no such
    // value reaches a caller's arithmetic.
    EXPECT_FLOAT_EQ(dict.number("inf", 4.0f), 4.0f);
    EXPECT_FLOAT_EQ(dict.number("nan", 4.0f), 4.0f);
}

TEST(EmitterConfigTest, NumbersOutsideTheirRangeAreCappedOrIgnored) {
    // The argument begins with the value of maxParticles and may go on with further key and value
    // pairs, so one string can set a second member too.
    auto describe = [](const std::string& members) {
        return "<plist><dict><key>maxParticles</key>" + members + "</dict></plist>";
    };
    // 3e9 is above the largest 32-bit int, 2147483647, so it has to be capped while still a
    // floating-point number; a plain cast would be undefined. 4e8 fits in an int and tests the cap
    // itself. A negative count becomes 0. The out-of-range positionType and blendFuncSource are
    // ignored, which leaves FREE and alpha blending.
    const struct {
        std::string members;
        int particles;
        eg::EmitterConfig::PositionType position;
    } cases[] = {
        {"<real>3e9</real>", eg::EmitterConfig::MAX_PARTICLES,
         eg::EmitterConfig::PositionType::FREE},
        {"<real>4e8</real>", eg::EmitterConfig::MAX_PARTICLES,
         eg::EmitterConfig::PositionType::FREE},
        {"<real>-5</real>", 0, eg::EmitterConfig::PositionType::FREE},
        {"<real>12</real><key>positionType</key><real>1e30</real>", 12,
         eg::EmitterConfig::PositionType::FREE},
        {"<real>12</real><key>positionType</key><real>2</real>", 12,
         eg::EmitterConfig::PositionType::GROUPED},
        {"<real>12</real><key>blendFuncSource</key><real>-1e20</real>", 12,
         eg::EmitterConfig::PositionType::FREE},
    };
    for (const auto& c : cases) {
        eg::EmitterConfig config;
        ASSERT_TRUE(eg::EmitterConfig::fromPlist(describe(c.members), config)) << c.members;
        EXPECT_EQ(config.totalParticles, c.particles) << c.members;
        EXPECT_EQ(config.positionType, c.position) << c.members;
        EXPECT_EQ(config.blend, eg::BlendFunc::alphaBlend()) << c.members;
    }
}

TEST_F(EngineTest, AnEmitterKeepsAtMostTheParticleCap) {
    // Counts given in code are held to the same range as those from a plist, 0 to MAX_PARTICLES.
    auto* emitter = eg::create<eg::Emitter>(1'000'000'000);
    EXPECT_EQ(emitter->config().totalParticles, eg::EmitterConfig::MAX_PARTICLES);
    emitter->setTotalParticles(-4);
    EXPECT_EQ(emitter->config().totalParticles, 0);
}

TEST(EmitterConfigTest, ParsesTheEmitterKeys) {
    eg::EmitterConfig config;
    const std::string text = eg::Files::instance().getStringFromFile(fixture("burst.plist"));
    ASSERT_TRUE(eg::EmitterConfig::fromPlist(text, config));
    EXPECT_EQ(config.totalParticles, 20);
    EXPECT_FLOAT_EQ(config.duration, 0.2f);
    EXPECT_EQ(config.mode, eg::EmitterConfig::Mode::GRAVITY);
    EXPECT_FLOAT_EQ(config.gravity.gravity.y, -50.0f);
    EXPECT_FLOAT_EQ(config.gravity.speed, 100.0f);
    EXPECT_FLOAT_EQ(config.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(config.endColor.a, 0.0f);
    EXPECT_EQ(config.blend, eg::BlendFunc::additive());
    EXPECT_EQ(config.textureFile, "spark.png");
    // Forty per second agrees with 20 particles that live 0.5 s each: 20 / 0.5 = 40 keeps the
    // emitter just full.
    EXPECT_FLOAT_EQ(config.effectiveEmissionRate(), 40.0f);

    const std::string broken = eg::Files::instance().getStringFromFile(fixture("broken.plist"));
    EXPECT_FALSE(eg::EmitterConfig::fromPlist(broken, config));
}

TEST_F(EngineTest, EmitterFromFileFindsItsTextureBesideItOrEmbedded) {
    eg::Emitter* burst = eg::Emitter::fromFile(fixture("burst.plist"));
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(burst->texture(), nullptr);
    // spark.png is 32 wide, so this width shows that the image named in the plist was found.
    EXPECT_EQ(burst->texture()->width(), 32);
    EXPECT_EQ(burst->totalParticles(), 20);

    eg::Emitter* swirl = eg::Emitter::fromFile(fixture("swirl.plist"));
    ASSERT_NE(swirl, nullptr);
    ASSERT_NE(swirl->texture(), nullptr);
    EXPECT_EQ(swirl->texture()->width(), 8);
    EXPECT_FALSE(swirl->texture()->encoded().empty());
    EXPECT_EQ(swirl->config().mode, eg::EmitterConfig::Mode::RADIUS);

    EXPECT_EQ(eg::Emitter::fromFile(fixture("broken.plist")), nullptr);
    EXPECT_EQ(eg::Emitter::fromFile(fixture("nothing.plist")), nullptr);
    eg::Textures::instance().clear();
}

TEST_F(EngineTest, FiniteEmitterStopsLetsParticlesDieAndRemovesItself) {
    eg::Emitter* burst = eg::Emitter::fromFile(fixture("burst.plist"));
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    scene->addChild(burst, 500);
    EXPECT_TRUE(burst->isEachFrameOn());
    frames(3);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->particleCount(), 0u);
    frames(5);  // past the 0.2 s duration
    EXPECT_FALSE(burst->isActive());
    // Eight frames are about 0.27 s, so nothing has reached its 0.5 s of life yet. Forty per
    // second for 0.2 s is 8 particles; the range of 6 to 9 leaves room for rounding to frames and
    // whole particles.
    const std::size_t live = burst->particleCount();
    EXPECT_GE(live, 6u);
    EXPECT_LE(live, 9u);
    EXPECT_EQ(burst->parent(), scene);
    frames(20);  // every particle lives 0.5 s
    // The check goes through the scene because burst may no longer point to a live object: its
    // removal gives up the scene's reference, which may be the last.
    EXPECT_EQ(scene->childCount(), 0u);
    eg::Textures::instance().clear();
}

TEST_F(EngineTest, StopEndsEmissionAndResetStartsOver) {
    auto* emitter = eg::create<eg::Emitter>(5);
    eg::EmitterConfig config;
    config.totalParticles = 5;
    config.life = 10.0f;
    // At 1000 per second one frame asks for about 33 particles, so the total of 5 is reached at
    // once, and the life of 10 s keeps them from dying during the test.
    config.emissionRate = 1000.0f;
    emitter->setConfig(config);
    scene->addChild(emitter);
    frames(1);
    EXPECT_EQ(emitter->particleCount(), 5u);  // capped at the total
    emitter->stop();
    EXPECT_FALSE(emitter->isActive());
    frames(3);
    EXPECT_EQ(emitter->particleCount(), 5u);  // live ones keep going
    emitter->reset();
    EXPECT_TRUE(emitter->isActive());
    EXPECT_EQ(emitter->particleCount(), 0u);
    frames(1);
    EXPECT_EQ(emitter->particleCount(), 5u);
}

struct PositionTypeCase {
    const char* name;
    eg::EmitterConfig::PositionType type;
    float expectedX;  // in the emitter's space after it moved 100 points right
};

// The emitter moves from x = 100 to x = 200 once the particle is out. A particle bound to the
// world or to the parent's space stays behind, at 100 - 200 = -100 as the emitter sees it; a
// grouped one keeps its offset of 0. FREE and RELATIVE agree here because the holder stands still.
const PositionTypeCase kPositionTypes[] = {
    {"free particles stay where they were emitted in the world",
     eg::EmitterConfig::PositionType::FREE, -100.0f},
    {"relative particles stay put in the parent's space", eg::EmitterConfig::PositionType::RELATIVE,
     -100.0f},
    {"grouped particles move with the emitter", eg::EmitterConfig::PositionType::GROUPED, 0.0f},
};

class EmitterPositionTest : public EngineTest,
                            public ::testing::WithParamInterface<PositionTypeCase> {};

TEST_P(EmitterPositionTest, ParticlesMoveByTheirVelocityFromTheEmissionPoint) {
    const PositionTypeCase& c = GetParam();
    auto* holder = eg::create<eg::Node>();
    // A holder away from the origin makes world and parent coordinates differ by 50, so mixing
    // them up would show as a wrong position.
    holder->setPosition(50, 50);
    scene->addChild(holder);
    auto* emitter = eg::create<eg::Emitter>(1);
    eg::EmitterConfig config;
    config.totalParticles = 1;
    config.life = 10.0f;
    config.emissionRate = 1000.0f;
    config.angle = 90.0f;  // straight up at 30 points per second
    config.gravity.speed = 30.0f;
    config.positionType = c.type;
    emitter->setConfig(config);
    emitter->setPosition(100, 100);
    holder->addChild(emitter);
    // This frame emits the single particle at the old position. The move must come after it, or
    // the three types would give the same result.
    frames(1);
    emitter->setPosition(200, 100);
    frames(29);
    std::vector<eg::Vec2> positions;
    emitter->localPositions(positions);
    ASSERT_EQ(positions.size(), 1u) << c.name;
    EXPECT_NEAR(positions[0].x, c.expectedX, 1e-3f) << c.name;
    EXPECT_NEAR(positions[0].y, 30.0f, 1e-3f) << c.name;  // 1 s of flight
}

INSTANTIATE_TEST_SUITE_P(Cases, EmitterPositionTest, ::testing::ValuesIn(kPositionTypes));

TEST_F(EngineTest, ParticlesInterpolateColourSizeAndSpinOverTheirLife) {
    auto* emitter = eg::create<eg::Emitter>(1);
    eg::EmitterConfig config;
    config.totalParticles = 1;
    config.life = 1.0f;
    config.emissionRate = 1000.0f;
    config.startSize = 20.0f;
    config.endSize = 10.0f;
    config.startSpin = 0.0f;
    config.endSpin = 90.0f;
    config.startColor = {1, 1, 1, 1};
    config.endColor = {1, 0, 1, 0};
    emitter->setConfig(config);
    scene->addChild(emitter);
    frames(15);  // half of the life
    ASSERT_EQ(emitter->particleCount(), 1u);
    // Halfway through the life the values are halfway too: size (20 + 10) / 2 = 15, rotation (0 +
    // 90) / 2 = 45, and green and alpha, which run from 1 to 0, are at 0.5.
    const eg::Emitter::Particle& p = emitter->particles()[0];
    EXPECT_NEAR(p.size, 15.0f, 1e-3f);
    EXPECT_NEAR(p.rotation, 45.0f, 1e-3f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.timeToLive, 0.5f, 1e-4f);
}

TEST_F(EngineTest, RadiusModeCirclesInwards) {
    eg::Emitter* swirl = eg::Emitter::fromFile(fixture("swirl.plist"));
    ASSERT_NE(swirl, nullptr);
    // Changes a copy of the loaded settings, so the other values from the file stay. With a single
    // particle, index 0 is the same one in both measurements of the radius.
    eg::EmitterConfig config = swirl->config();
    config.totalParticles = 1;
    config.emissionRate = 1000.0f;
    swirl->setConfig(config);
    scene->addChild(swirl);
    frames(1);
    ASSERT_EQ(swirl->particleCount(), 1u);
    const float startRadius = swirl->particles()[0].offset.length();
    frames(6);
    const float laterRadius = swirl->particles()[0].offset.length();
    EXPECT_LT(laterRadius, startRadius);
    EXPECT_GT(startRadius, 35.0f);
    eg::Textures::instance().clear();
}

TEST_F(EngineTest, EmittersWithTheSameSeedProduceTheSameParticles) {
    std::vector<eg::Emitter*> emitters;
    for (int i = 0; i < 2; ++i) {
        eg::Emitter* e = eg::Emitter::fromFile(fixture("burst.plist"));
        ASSERT_NE(e, nullptr);
        eg::EmitterConfig config = e->config();
        // Without variance the particles would come out alike whatever the seed, and the
        // comparison would prove little. The seed is set before the first frame because spawning
        // already draws numbers.
        config.angleVariance = 45.0f;
        config.lifeVariance = 0.2f;
        config.gravity.speedVariance = 30.0f;
        e->setConfig(config);
        e->seed(2024);
        scene->addChild(e);
        emitters.push_back(e);
    }
    frames(8);
    ASSERT_EQ(emitters[0]->particleCount(), emitters[1]->particleCount());
    ASSERT_GT(emitters[0]->particleCount(), 1u);
    for (std::size_t i = 0; i < emitters[0]->particleCount(); ++i) {
        EXPECT_EQ(emitters[0]->particles()[i].offset, emitters[1]->particles()[i].offset);
        EXPECT_EQ(emitters[0]->particles()[i].timeToLive, emitters[1]->particles()[i].timeToLive);
    }
    // The spread really is random: particles of one burst differ.
    EXPECT_NE(emitters[0]->particles()[0].offset, emitters[0]->particles()[1].offset);
    eg::Textures::instance().clear();
}

// ---- random ---------------------------------------------------------------------------------

TEST(RngTest, SameSeedSameSequenceAndValuesInRange) {
    eg::Rng a(42);
    eg::Rng b(42);
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const float f = a.uniformFloat(-10.0f, 10.0f);
        EXPECT_EQ(f, b.uniformFloat(-10.0f, 10.0f));
        EXPECT_GE(f, -10.0f);
        EXPECT_LT(f, 10.0f);
        const int n = a.uniformInt(1, 3);
        // The result is thrown away but the draw is needed: without it b would fall behind a, and
        // the float comparison in the next round would fail.
        b.uniformInt(1, 3);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 3);
        sawLow |= n == 1;
        // Both ends of uniformInt are part of its range, unlike the upper bound of uniformFloat.
        // The bounds checks alone would not notice an end that never turns up.
        sawHigh |= n == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_NE(eg::Rng(1).next(), eg::Rng(2).next());
}

}  // namespace
