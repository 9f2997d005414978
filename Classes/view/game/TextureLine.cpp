/*
 * Turns a list of points into a smooth textured ribbon and hands it to the renderer. The geometry
 * is built in updatePoints, one curve segment per pair of neighbouring points, and draw merely
 * submits the stored vertices. A running piece count is carried from segment to segment so that
 * the texture continues along the whole stroke. A new width or piece length set by drawTextureLine
 * shows in the geometry after the next updatePoints.
 */
#include "view/game/TextureLine.h"

#include <algorithm>

#include "engine/render/RenderContext.h"
#include "engine/resources/Textures.h"

namespace {

struct CurvePoint {
    eg::Vec2 position;
    eg::Vec2 direction;
};

// The cubic Hermite curve from a to b with tangents ta and tb, and its derivative, at t.
CurvePoint hermite(eg::Vec2 a, eg::Vec2 b, eg::Vec2 ta, eg::Vec2 tb, float t) {
    // At t = 0 the weights leave just a, with ta as the derivative, and at t = 1 just b, with tb,
    // so consecutive segments meet at their shared point.
    const float t2 = t * t;
    const float t3 = t2 * t;
    CurvePoint point;
    point.position = a * (2 * t3 - 3 * t2 + 1) + ta * (t3 - 2 * t2 + t) + b * (-2 * t3 + 3 * t2) +
                     tb * (t3 - t2);
    point.direction = a * (6 * t2 - 6 * t) + ta * (3 * t2 - 4 * t + 1) + b * (-6 * t2 + 6 * t) +
                      tb * (3 * t2 - 2 * t);
    return point;
}

eg::Vertex vertexAt(eg::Vec2 position, float u, float v) {
    eg::Vertex vertex;
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}

}  // namespace

bool TextureLine::init() {
    return eg::CustomDrawNode::init();
}

void TextureLine::drawTextureLine(float width, float pieceLength, const std::string& texturePath) {
    m_fLineWidth = width;
    m_fPieceLength = pieceLength;
    setTexture(eg::Textures::instance().add(texturePath));
}

void TextureLine::updatePoints(const std::vector<eg::Vec2>& points) {
    // Cleared before the count is checked, so passing too few points also erases the old stroke.
    m_vertices.clear();
    m_bDirty = true;
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    float length = 0;
    for (std::size_t i = 1; i < n; ++i) {
        length += points[i - 1].distance(points[i]);
    }
    // The length is measured along the straight chords and kept in pieces: 220 points at a piece
    // length of 22 make 10.
    m_fTotal = length / m_fPieceLength;
    m_fRunning = 0;
    // Catmull-Rom: each point's tangent is half the chord between its neighbours; the ends
    // use themselves in place of the missing neighbour.
    for (std::size_t i = 1; i < n; ++i) {
        const eg::Vec2 before = i >= 2 ? points[i - 2] : points[0];
        const eg::Vec2 after = i + 1 < n ? points[i + 1] : points[i];
        // The end tangent here equals the next segment's start tangent, which keeps the joint
        // smooth. For (0,0), (40,0), (40,40) the tangent at the middle point is (20,20).
        _addCurve(points[i - 1], points[i], (points[i] - before) * 0.5f,
                  (after - points[i - 1]) * 0.5f);
    }
}

void TextureLine::_addCurve(eg::Vec2 a, eg::Vec2 b, eg::Vec2 ta, eg::Vec2 tb) {
    // Rounded down, and the pieces then share the segment evenly: a chord of 100 at length 22
    // gives 4 pieces, each a quarter of t. With zero pieces the loop is skipped, so nothing is
    // divided by zero.
    const int pieces = static_cast<int>(a.distance(b) / m_fPieceLength);
    m_vertices.reserve(m_vertices.size() + 4 * static_cast<std::size_t>(pieces));
    const float halfWidth = m_fLineWidth * 0.5f;
    for (int s = 0; s < pieces; ++s) {
        const float t1 = static_cast<float>(s) / static_cast<float>(pieces);
        const float t2 = std::min(static_cast<float>(s + 1) / static_cast<float>(pieces), 1.0f);
        const CurvePoint p1 = hermite(a, b, ta, tb, t1);
        const CurvePoint p2 = hermite(a, b, ta, tb, t2);
        const eg::Vec2 d1 = p1.direction.normalized();
        const eg::Vec2 d2 = p2.direction.normalized();
        // The direction turned by a quarter: heading right (1,0) gives (0,-1), half a width below
        // the curve. That edge gets u = 0 and the opposite one u = 1.
        const eg::Vec2 o1 = eg::Vec2{d1.y, -d1.x} * halfWidth;
        const eg::Vec2 o2 = eg::Vec2{d2.y, -d2.x} * halfWidth;
        const float c1 = m_fRunning / m_fTotal;
        m_fRunning += 1;
        const float c2 = m_fRunning / m_fTotal;
        // The order zigzags between the edges, as a triangle strip needs. The next piece repeats
        // the last pair of positions, which adds just triangles without area between them.
        m_vertices.push_back(vertexAt(p1.position + o1, 0, c1));
        m_vertices.push_back(vertexAt(p1.position - o1, 1, c1));
        m_vertices.push_back(vertexAt(p2.position + o2, 0, c2));
        m_vertices.push_back(vertexAt(p2.position - o2, 1, c2));
    }
}

void TextureLine::draw(eg::RenderContext& context, const eg::Affine& nodeToWorld) {
    m_bDirty = false;
    if (m_vertices.empty()) {
        return;
    }
    context.drawTriangleStrip(texture(), blend(), nodeToWorld, m_vertices.data(),
                              m_vertices.size());
    context.checkErrors(__FILE__, __func__, __LINE__);
}
