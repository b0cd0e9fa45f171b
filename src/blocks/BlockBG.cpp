/*
 * Builds the picture of a block as a mesh and refits what hangs on it. Retexture reads the
 * measures from the block's b2Body record, makes a disc or a rectangle, then derives the outline
 * from that mesh and the shadow from the outline, so the order of these steps matters. The shadow
 * is moved out from under the block and remembered in m_dropShadow, which a later build reuses and
 * Quit destroys. Blocks share one running depth offset that sets them slightly apart.
 */
#include "blocks/BlockBG.h"

#include <cmath>
#include <vector>

#include "blocks/BlockWood.h"
#include "blocks/DropShadow.h"
#include "level/BodyFacts.h"
#include "level/b2Body.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace skew {
namespace {

// Vertices on the rim of a disc; the centre is one more, at index 0. The factor 0.00390625 in the
// angle formulas is 1/256, so it has to change together with this count.
constexpr int kRimVertices = 256;
const Vec3 kNormal{0, 0, -1};

// A disc fanning from its centre, its texture coordinates world units x 0.1.
std::shared_ptr<Mesh> Disc(float rx, float ry, Vec2 at) {
    std::vector<Vec3> vertices{{0, 0, 0}};
    for (int k = 1; k <= kRimVertices; ++k) {
        const double theta = (k - 1) * 2 * 3.14159265358979323846 * 0.00390625;
        vertices.push_back({rx * static_cast<float>(std::cos(theta)), ry * static_cast<float>(std::sin(theta)), 0});
    }
    std::vector<uint32_t> triangles;
    // Each triangle lists the later rim vertex first, the same winding as in Rectangle. The loop
    // stops at the pair 255 and 256; the line after it closes the circle from 256 back to 1.
    for (uint32_t k = 1; k < kRimVertices; ++k) triangles.insert(triangles.end(), {0, k + 1, k});
    triangles.insert(triangles.end(), {0, 1, kRimVertices});
    std::vector<Vec2> uv;
    for (const Vec3& v : vertices) uv.push_back({at.x + 0.1f * v.x, at.y + 0.1f * v.y});
    auto mesh = Mesh::Create();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::vector<Vec3>(kRimVertices + 1, kNormal));
    mesh->SetUv(std::move(uv));
    return mesh;
}

std::shared_ptr<Mesh> Rectangle(float w, float h, Vec2 at) {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-w / 2, -h / 2, 0}, {w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}});
    mesh->SetTriangles({0, 2, 1, 2, 3, 1});
    mesh->SetNormals(std::vector<Vec3>(4, kNormal));
    mesh->SetUv({{at.x - 0.05f * w, at.y - 0.05f * h},
                 {at.x + 0.05f * w, at.y - 0.05f * h},
                 {at.x - 0.05f * w, at.y + 0.05f * h},
                 {at.x + 0.05f * w, at.y + 0.05f * h}});
    return mesh;
}

// The outline: the same mesh, its rim pushed out by the outline width.
std::shared_ptr<Mesh> Widened(const Mesh& mesh, bool disc, float w, float h) {
    auto outline = BlockBG::CloneMesh(mesh);
    std::vector<Vec3> vertices = outline->Vertices();
    if (disc) {
        // Starts at 1 because vertex 0 is the centre and must stay put. The angle has to match the
        // one in Disc, or the rim would be pushed sideways instead of outwards.
        for (size_t k = 1; k < vertices.size(); ++k) {
            const double theta = static_cast<double>(k - 1) * 2 * 3.14159265358979323846 * 0.00390625;
            vertices[k].x += BlockBG::kOutlineWidth * static_cast<float>(std::cos(theta));
            vertices[k].y += BlockBG::kOutlineWidth * static_cast<float>(std::sin(theta));
        }
    } else {
        const float x = w / 2 + BlockBG::kOutlineWidth, y = h / 2 + BlockBG::kOutlineWidth;
        // Same corner order as in Rectangle, since the triangles and texture coordinates are
        // copied from there. A width of 2 gives x = 1.04.
        vertices = {{-x, -y, 0}, {x, -y, 0}, {-x, y, 0}, {x, y, 0}};
    }
    outline->SetVertices(std::move(vertices));
    return outline;
}

void SetMesh(GameObject& object, std::shared_ptr<Mesh> mesh) {
    auto* filter = object.GetComponent<MeshFilter>();
    // An object drawn by a sprite until now, such as the shadow, may have no filter yet.
    if (!filter) filter = &object.AddComponent<MeshFilter>();
    filter->SetMesh(std::move(mesh));
}

}  // namespace

void BlockBG::ApplyTemplateFields(const TemplateFields& fields) {
    m_materialDropShadow = fields.GetAsset<Material>("materialDropShadow");
}

void BlockBG::OnStart() { Retexture(); }

// Fills a new mesh from the four arrays of the given one, so that Widened can move the vertices of
// the copy and leave the block's own mesh as it is.
std::shared_ptr<Mesh> BlockBG::CloneMesh(const Mesh& mesh) {
    auto copy = Mesh::Create();
    copy->SetVertices(mesh.Vertices());
    copy->SetTriangles(mesh.Triangles());
    copy->SetNormals(mesh.Normals());
    copy->SetUv(mesh.Uv());
    return copy;
}

void BlockBG::Retexture() {
    GameObject& block = Object();
    Scene& scene = GetScene();
    const auto* record = GetComponent<b2Body>();
    if (!record) return;
    const Vec2 at = block.Position().XY();

    if (GameObject* sprite = block.FindChild("New Sprite")) scene.Destroy(*sprite);

    // For a disc these are radii; for a box they become the full width and height.
    float rx = static_cast<float>(record->radius), ry = rx;
    if (FactsOf(record->iD).box) {  // the background box, wood and ice boxes
        rx = static_cast<float>(record->width);
        ry = static_cast<float>(record->height);
    }
    auto* circle = GetComponent<CircleCollider>();
    const bool disc = circle != nullptr;
    std::shared_ptr<Mesh> mesh = disc ? Disc(rx, ry, at) : Rectangle(rx, ry, at);
    SetMesh(block, mesh);
    if (disc) {
        // A record without a positive size leaves the collider as it was.
        if (rx > 0) circle->SetRadius(rx);
    } else if (auto* box = GetComponent<BoxCollider>(); box && rx > 0 && ry > 0) {
        box->SetSize({rx, ry});
    }

    // The size now lives in the mesh; the wood's flame points keep their places in the world.
    auto* wood = GetComponent<BlockWood>();
    if (wood) wood->PreResettingScale();
    block.SetLocalScale({1, 1, 1});
    if (wood) wood->PostResettingScale();

    std::shared_ptr<Mesh> outline = Widened(*mesh, disc, rx, ry);
    if (GameObject* outlines = block.FindChild("Outlines")) {
        SetMesh(*outlines, outline);
        outlines->SetLocalScale({1, 1, 1});
    }
    if (!disc) {
        // Runs round the rectangle from the lower left, unlike the mesh, whose last two vertices
        // are upper left and upper right.
        const Vec3 corners[] = {{-rx / 2, -ry / 2, 0}, {rx / 2, -ry / 2, 0}, {rx / 2, ry / 2, 0}, {-rx / 2, ry / 2, 0}};
        for (int i = 0; i < 4; ++i)
            if (GameObject* corner = block.FindChild("Corner Point - " + std::to_string(i + 1)))
                corner->SetLocalPosition(corners[i]);
    }

    // The shadow leaves the block, so that it can lie under every block of the level; a second
    // build (after a resize in edit mode) finds it where the first one put it.
    GameObject* shadow = m_dropShadow ? m_dropShadow.Get() : block.FindChild("New Sprite - Drop Shadow");
    if (shadow) {
        // True only on the first build; afterwards the shadow hangs under the root, if the scene
        // has one.
        if (shadow->Parent() == &block) {
            if (GameObject* root = scene.Find("Drop Shadow Root")) shadow->SetParent(root);
            shadow->SetLocalScale({1, 1, 1});
        }
        if (auto* sprite = shadow->GetComponent<SpriteRenderer>()) {
            // Removed at once, so that the sprite renderer is gone before the mesh renderer takes
            // its place.
            scene.DestroyImmediate(*sprite);
            shadow->AddComponent<MeshRenderer>().SetSortingLayerName("Background");
        }
        SetMesh(*shadow, CloneMesh(*outline));
        if (auto* renderer = shadow->GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(m_materialDropShadow);
        if (auto* follower = shadow->GetComponent<DropShadow>()) follower->SetParent(&block);
        m_dropShadow = shadow;
    }

    // The offset grows by 0.0001 per build of any block and starts over past 0.01, so about a
    // hundred builds in a row get different depths.
    s_depthOffset += 0.0001f;
    if (s_depthOffset > 0.01f) s_depthOffset = 0;
    Vec3 position = block.Position();
    if (!m_depthBeforeFirstBuild) m_depthBeforeFirstBuild = position.z;
    position.z = *m_depthBeforeFirstBuild + s_depthOffset;
    block.SetPosition(position);
}

void BlockBG::OnDestroy() { Quit(); }

void BlockBG::Quit() {
    // Without a shadow from Retexture there is nothing to destroy.
    if (m_dropShadow) GetScene().Destroy(*m_dropShadow);
}

}  // namespace skew
