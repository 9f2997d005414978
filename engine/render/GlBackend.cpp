// Index: [SECTION] program, [SECTION] frame, [SECTION] textures, [SECTION] drawing,
// [SECTION] clipping, [SECTION] diagnostics.
#include "engine/render/GlBackend.h"

// Must come before the GL headers: glext.h declares functions such as glCreateShader only when
// this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Diag.h"
#include "engine/render/Image.h"

namespace eg {

namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texCoord;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The texture's own alpha decides the stencil test, as the mask image is drawn; the vertex
// colour only tints what is shown.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
out vec4 fragColor;
void main() {
    vec4 texel = texture(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) {
        discard;
    }
    fragColor = texel * v_color;
}
)";

// Normal drawing keeps every fragment.
constexpr float kNoAlphaTest = -1.0f;

// Doubles as the fallback in bindState for factors OpenGL would refuse, and as the blend function
// for drawing masks.
constexpr BlendFunc kStraightAlpha{BlendFunc::SRC_ALPHA, BlendFunc::ONE_MINUS_SRC_ALPHA};

// The factors OpenGL accepts for glBlendFunc (constant-colour factors aside).
bool acceptedFactor(std::uint32_t factor) {
    // The colour and alpha factors have consecutive values from GL_SRC_COLOR to
    // GL_SRC_ALPHA_SATURATE, so one range check covers them; GL_ZERO and GL_ONE lie outside that
    // range and are tested apart.
    return factor == GL_ZERO || factor == GL_ONE ||
           (factor >= GL_SRC_COLOR && factor <= GL_SRC_ALPHA_SATURATE);
}

// Returns 0 after logging the driver's message when the source does not compile. OpenGL never
// gives 0 as the name of a real shader, so init can use it as the failure mark.
GLuint compileShader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Diag::log(Diag::ERROR, "render: shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// The GL objects, kept out of the header.
struct GlBackend::Gl {
    // Nonzero only once init has linked the program; the destructor reads it as the sign that
    // there are GL objects to delete.
    GLuint program = 0;
    GLint projection = -1;
    GLint alphaThreshold = -1;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    // How many quads the index buffer currently has indices for; drawIndexedQuads rebuilds the
    // buffer only when a draw needs more.
    std::size_t indexQuads = 0;
    // One opaque white pixel, bound in place of texture 0, so untextured shapes go through the
    // same shader and show their plain vertex colour.
    GLuint whiteTexture = 0;
    // This and the two fields below mirror the context's state so that unchanged settings are not
    // sent again. Code that changes the binding, the blend function or the threshold uniform
    // directly must update them too, or a later draw skips a call it needs.
    GLuint boundTexture = 0;
    BlendFunc blend = kStraightAlpha;
    float currentThreshold = kNoAlphaTest;
};

GlBackend::GlBackend() : gl_(std::make_unique<Gl>()) {}

GlBackend::~GlBackend() {
    // Deleting needs the context still current, so the backend has to be destroyed before its
    // window is closed.
    if (gl_->program != 0) {
        glDeleteProgram(gl_->program);
        glDeleteBuffers(1, &gl_->vertexBuffer);
        glDeleteBuffers(1, &gl_->indexBuffer);
        glDeleteVertexArrays(1, &gl_->vertexArray);
        glDeleteTextures(1, &gl_->whiteTexture);
    }
}

// [SECTION] program

bool GlBackend::init() {
    GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertex == 0 || fragment == 0) {
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader only attached stays alive inside the program; detached, the driver frees its
    // compiled form. The one program is all the backend ever builds, so the compiler's own
    // tables (the built-in functions) can go too.
    glDetachShader(program, vertex);
    glDetachShader(program, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    glReleaseShaderCompiler();
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Diag::log(Diag::ERROR, "render: shader program does not link");
        glDeleteProgram(program);
        return false;
    }
    gl_->program = program;
    // Uniform locations are known only after a successful link, and glUniform calls write to the
    // program in use, hence the order: link, look up, glUseProgram, then set.
    gl_->projection = glGetUniformLocation(program, "u_projection");
    gl_->alphaThreshold = glGetUniformLocation(program, "u_alphaThreshold");
    glUseProgram(program);
    // The sampler reads texture unit 0. No other unit is ever made active here, so each
    // glBindTexture in this class reaches the shader.
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUniform1f(gl_->alphaThreshold, kNoAlphaTest);

    glGenVertexArrays(1, &gl_->vertexArray);
    glBindVertexArray(gl_->vertexArray);
    glGenBuffers(1, &gl_->vertexBuffer);
    glGenBuffers(1, &gl_->indexBuffer);
    // glVertexAttribPointer records whichever array buffer is bound at the time, so this bind must
    // come before the attribute setup. The index buffer binding is itself stored in the vertex
    // array, which is why drawIndexedQuads never binds it again.
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    // Normalised bytes: the shader sees 255 as 1.0 and 0 as 0.0, so a white vertex leaves the
    // texel as it is.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, u)));

    Image white(1, 1);
    white.fill(255, 255, 255, 255);
    gl_->whiteTexture = createTexture(white);

    glEnable(GL_BLEND);
    // Sets the context to the value the cache already holds; without it bindState would see no
    // difference for straight alpha and leave OpenGL's default function in force.
    glBlendFunc(gl_->blend.src, gl_->blend.dst);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    checkErrors(__FILE__, __func__, __LINE__);
    return true;
}

// [SECTION] frame

void GlBackend::beginFrame(const Viewport& viewport, const Vertex& clear) {
    // Everything below, from toPixels to readPixels, works from this viewport, so it is stored
    // before anything else. Quads, masks and scissors left from an unfinished frame are dropped,
    // not drawn.
    viewport_ = viewport;
    current_ = {};
    pending_.clear();
    masks_.clear();
    scissors_.clear();
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the scissor box and the colour and stencil write masks, so these are reset
    // first; otherwise parts of the last frame could survive the clear.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glViewport(0, 0, viewport.frameWidth(), viewport.frameHeight());
    glClearColor(0, 0, 0, 1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The whole frame is black by now; only the rectangle the design covers gets the clear colour,
    // leaving black bars around it. glClear ignores the viewport, so the scissor box is what
    // limits this second clear.
    const PixelRect area = toPixels({0, 0, viewport.designWidth(), viewport.designHeight()});
    glViewport(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Design points to normalised device coordinates: x in [0, w], y in [0, h].
    const float w = std::max(viewport.designWidth(), 1.0f);
    const float h = std::max(viewport.designHeight(), 1.0f);
    // Stored column by column, so the last four numbers are the translation. With w = 720, x = 0
    // gives -1, x = 360 gives 0 and x = 720 gives 1. The lower bound of 1 on w and h avoids
    // dividing by zero for an empty design size.
    const GLfloat projection[16] = {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
    glUseProgram(gl_->program);
    glUniformMatrix4fv(gl_->projection, 1, GL_FALSE, projection);
    glBindVertexArray(gl_->vertexArray);
}

void GlBackend::endFrame() {
    flush();
    // Masks still pushed are removed here. Their draws count towards the frame's figures, so last_
    // is copied after this loop.
    while (!masks_.empty()) {
        popStencil();
    }
    scissors_.clear();
    glDisable(GL_SCISSOR_TEST);
    last_ = current_;
}

// [SECTION] textures

TextureId GlBackend::createTexture(const Image& image) {
    // The new texture is left bound, as after each upload; bindState notices the change through
    // boundTexture and binds the right one before the next draw.
    const TextureId id = newTexture();
    updateTexture(id, image);
    return id;
}

// A grey texture's two channels are read as (grey, grey, grey, alpha), so the shader draws it
// like the RGBA image it came from.
TextureId GlBackend::createBlankTexture(int width, int height, TextureFormat format) {
    const TextureId id = newTexture();
    if (format == TextureFormat::GREY_ALPHA) {
        // Texture parameters apply to the bound texture, which is the one newTexture has just
        // made. With no pixel data passed, the contents are undefined until a region is uploaded.
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, width, height, 0, GL_RG, GL_UNSIGNED_BYTE, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
    }
    return id;
}

// A texture name with linear filtering and clamped edges, bound.
TextureId GlBackend::newTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Batched quads need no flush here: the new name is not theirs, and bindState binds their own
    // texture again when they are drawn.
    gl_->boundTexture = id;
    return id;
}

// The one channel is read as alpha under white, so the shader draws it like any image.
TextureId GlBackend::createCoverageTexture(int width, int height, const std::uint8_t* coverage) {
    const TextureId id = newTexture();
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    updateCoverageTexture(id, width, height, coverage);
    return id;
}

void GlBackend::bindForUpload(TextureId id) {
    // Quads waiting in the batch were meant to show the old pixels, so they are drawn before the
    // upload replaces them. This precedes the bind because flush may bind a texture itself.
    if (id == pendingTexture_) {
        flush();
    }
    glBindTexture(GL_TEXTURE_2D, id);
    gl_->boundTexture = id;
    // By default OpenGL expects rows to start at multiples of four bytes. A one-channel row 5
    // pixels wide is 5 bytes long, and without this the second row would be read from byte 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GlBackend::updateCoverageTexture(TextureId id, int width, int height,
                                      const std::uint8_t* coverage) {
    if (id == 0) {
        return;
    }
    bindForUpload(id);
    // Allocates the storage anew, so the width and height may differ from the previous upload; the
    // region updates below write into storage that already exists and must fit inside it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

void GlBackend::updateTexture(TextureId id, const Image& image) {
    if (id == 0) {
        return;
    }
    bindForUpload(id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.empty() ? nullptr : image.data());
}

void GlBackend::updateTextureRegion(TextureId id, int x, int y, const Image& image) {
    if (id == 0 || image.empty()) {
        return;
    }
    bindForUpload(id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width(), image.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, image.data());
}

void GlBackend::updateGreyTextureRegion(TextureId id, int x, int y, int width, int height,
                                        const std::uint8_t* greyAlpha) {
    if (id == 0 || width <= 0 || height <= 0) {
        return;
    }
    bindForUpload(id);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RG, GL_UNSIGNED_BYTE, greyAlpha);
}

void GlBackend::destroyTexture(TextureId id) {
    // The white texture belongs to the backend, and untextured drawing depends on it until the
    // destructor runs.
    if (id == 0 || id == gl_->whiteTexture) {
        return;
    }
    if (id == pendingTexture_) {
        flush();
    }
    // OpenGL falls back to texture 0 when the bound one is deleted and may hand the same name out
    // again, so the cache has to forget it.
    if (gl_->boundTexture == id) {
        gl_->boundTexture = 0;
    }
    GLuint name = id;
    glDeleteTextures(1, &name);
}

// [SECTION] drawing

void GlBackend::drawQuads(TextureId texture, BlendFunc blend, const Vertex* vertices,
                          std::size_t quadCount) {
    if (quadCount == 0) {
        return;
    }
    // Only a change of texture or blend function ends a batch. Quads with texture A, A, then B
    // cause one flush at the third call, which draws both A groups together. The order of calls is
    // therefore kept.
    if (!pending_.empty() && (texture != pendingTexture_ || blend != pendingBlend_)) {
        flush();
    }
    pendingTexture_ = texture;
    pendingBlend_ = blend;
    // The vertices are copied, four to a quad, so the caller may reuse its array at once.
    pending_.insert(pending_.end(), vertices, vertices + quadCount * 4);
}

void GlBackend::drawTriangleStrip(TextureId texture, BlendFunc blend, const Vertex* vertices,
                                  std::size_t count) {
    if (count < 3) {
        return;
    }
    // The strip bypasses the batch, so quads given earlier are drawn first to stay beneath it.
    flush();
    bindState(texture, blend);
    uploadVertices(vertices, count);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(count));
    current_.drawCalls += 1;
    current_.vertices += static_cast<std::uint32_t>(count);
}

void GlBackend::flush() {
    if (pending_.empty()) {
        return;
    }
    // Each method that changes clipping calls flush beforehand, because batched quads take the
    // stencil and scissor state in force when they are drawn, not when they were queued.
    bindState(pendingTexture_, pendingBlend_);
    drawIndexedQuads(pending_.data(), pending_.size() / 4);
    pending_.clear();
}

void GlBackend::bindState(TextureId texture, BlendFunc blend) {
    const GLuint name = texture == 0 ? gl_->whiteTexture : texture;
    if (name != gl_->boundTexture) {
        glBindTexture(GL_TEXTURE_2D, name);
        gl_->boundTexture = name;
    }
    // glBlendFunc rejects an unknown factor with an error and keeps the previous function, so the
    // result would depend on whatever was drawn before. Both factors are replaced together.
    if (!acceptedFactor(blend.src) || !acceptedFactor(blend.dst)) {
        blend = kStraightAlpha;
    }
    if (blend != gl_->blend) {
        glBlendFunc(blend.src, blend.dst);
        gl_->blend = blend;
    }
}

void GlBackend::setAlphaThreshold(float threshold) {
    if (threshold != gl_->currentThreshold) {
        glUniform1f(gl_->alphaThreshold, threshold);
        gl_->currentThreshold = threshold;
    }
}

void GlBackend::uploadVertices(const Vertex* vertices, std::size_t count) {
    // Not part of the vertex array's state, so the buffer is bound explicitly before each upload.
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    // A fresh store each time lets the driver keep drawing from the previous one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
}

void GlBackend::drawIndexedQuads(const Vertex* vertices, std::size_t quadCount) {
    if (quadCount > gl_->indexQuads) {
        // At least doubles, so slowly growing batches rarely rebuild the indices: after a first
        // draw of 10 quads, one of 12 makes room for 20.
        const std::size_t capacity = std::max<std::size_t>(quadCount, gl_->indexQuads * 2);
        std::vector<GLuint> indices;
        indices.reserve(capacity * 6);
        for (GLuint q = 0; q < capacity; ++q) {
            const GLuint base = q * 4;
            // Two triangles sharing the edge between the second and third vertex, so a quad's
            // corners are expected in strip order. Quad 1 becomes 4, 5, 6 and 6, 5, 7.
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        gl_->indexQuads = capacity;
    }
    uploadVertices(vertices, quadCount * 4);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT, nullptr);
    current_.drawCalls += 1;
    // Counts indices, not stored vertices: 10 quads add 60 here though only 40 vertices are
    // uploaded.
    current_.vertices += static_cast<std::uint32_t>(quadCount * 6);
}

// [SECTION] clipping

void GlBackend::pushStencil(TextureId texture, const Vertex* vertices, std::size_t quadCount,
                            float alphaThreshold) {
    flush();
    // The mask keeps its own copy of the vertices because popStencil draws the same shape again
    // later. It goes on the stack before drawMask, which takes the depth from the stack's size.
    masks_.push_back(
        {texture, std::vector<Vertex>(vertices, vertices + quadCount * 4), alphaThreshold});
    glEnable(GL_STENCIL_TEST);
    drawMask(masks_.back(), true);
}

void GlBackend::popStencil() {
    if (masks_.empty()) {
        return;
    }
    flush();
    // Drawn while still on the stack, as drawMask expects. The scissor box limits stencil writes
    // too, so it should be the same here as at the push, or some pixels keep the raised count.
    drawMask(masks_.back(), false);
    masks_.pop_back();
    if (masks_.empty()) {
        glDisable(GL_STENCIL_TEST);
    }
}

// Inside `n` nested masks the stencil holds n. A mask is drawn where the stencil equals the
// enclosing depth and moves those pixels one level up (or, when removed, back down); drawing
// then goes on where the stencil equals the new depth.
void GlBackend::drawMask(const Mask& mask, bool add) {
    // The mask is the top of the stack both while it is pushed and while it is popped.
    const auto outer = static_cast<GLint>(masks_.size() - 1);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // For a second nested mask outer is 1: adding tests for 1 and raises to 2, removing tests for
    // 2 and lowers to 1. Testing for equality also means overlapping quads of one mask change a
    // pixel only once, since after the first it no longer matches.
    glStencilFunc(GL_EQUAL, add ? outer : outer + 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, add ? GL_INCR : GL_DECR);
    // The shader discards texels whose alpha is at or below the threshold, so 1 would discard the
    // whole mask; from 1 upwards the test is turned off and the full quads count.
    setAlphaThreshold(mask.alphaThreshold >= 1.0f ? kNoAlphaTest : mask.alphaThreshold);
    // A mask without quads raises no pixel, so until it is popped nothing passes the test and
    // everything drawn inside it is hidden.
    if (!mask.vertices.empty()) {
        bindState(mask.texture, kStraightAlpha);
        drawIndexedQuads(mask.vertices.data(), mask.vertices.size() / 4);
    }
    setAlphaThreshold(kNoAlphaTest);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, add ? outer + 1 : outer, 0xFF);
}

void GlBackend::pushScissor(const ClipRect& rect) {
    flush();
    PixelRect box = toPixels(rect);
    if (!scissors_.empty()) {
        const PixelRect& outer = scissors_.back();
        // Each box is stored already cut to the one around it, so applying the top entry is
        // enough. An outer span of 0 to 100 and an inner one of 80 to 130 give 80 with width 20.
        const int x0 = std::max(box.x, outer.x);
        const int y0 = std::max(box.y, outer.y);
        const int x1 = std::min(box.x + box.width, outer.x + outer.width);
        const int y1 = std::min(box.y + box.height, outer.y + outer.height);
        // Boxes that do not meet would give a negative size, which glScissor refuses; zero is
        // valid and hides everything.
        box = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    }
    scissors_.push_back(box);
    applyScissor();
}

void GlBackend::popScissor() {
    if (scissors_.empty()) {
        return;
    }
    flush();
    scissors_.pop_back();
    applyScissor();
}

void GlBackend::applyScissor() {
    if (scissors_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelRect& box = scissors_.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

GlBackend::PixelRect GlBackend::toPixels(const ClipRect& rect) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    viewport_.designToFrame(rect.x, rect.y, x0, y0);
    viewport_.designToFrame(rect.x + rect.width, rect.y + rect.height, x1, y1);
    // Edges are rounded, not sizes, so rectangles sharing an edge neither overlap nor leave a gap.
    // Edges at 10.4 and 20.6 become 10 and 21, width 11, and a neighbour starting at 20.6 begins
    // at 21. Taking the minimum and maximum keeps sizes from going negative if the mapping flips
    // an axis.
    const int left = static_cast<int>(std::lround(std::min(x0, x1)));
    const int bottom = static_cast<int>(std::lround(std::min(y0, y1)));
    const int right = static_cast<int>(std::lround(std::max(x0, x1)));
    const int top = static_cast<int>(std::lround(std::max(y0, y1)));
    return {left, bottom, right - left, top - bottom};
}

// [SECTION] diagnostics

void GlBackend::checkErrors(const char* file, const char* function, int line) {
    // OpenGL can hold several error flags and returns one per call, so it is asked until none is
    // left.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Diag::log(Diag::ERROR, "OpenGL error 0x%04X in %s %s %d", error, file, function, line);
    }
}

void GlBackend::finish() {
    flush();
    glFinish();
}

bool GlBackend::readPixels(Image& out) {
    flush();
    // Covers the whole frame, black bars included, at the size given to the last beginFrame; a
    // frame without pixels returns false.
    out = Image(viewport_.frameWidth(), viewport_.frameHeight());
    if (out.empty()) {
        return false;
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // OpenGL returns the bottom row first, while images here start with the top row.
    out.flipVertically();
    return true;
}

}  // namespace eg
