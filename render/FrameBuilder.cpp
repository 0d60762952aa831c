/*
 * Turns the active scene, the persistent scene and the interface into flat lists of draw data for
 * one frame. Build first takes the draw offsets and the view, because culling, depth sorting and
 * camera-facing objects all depend on them. The traversal sends world texts straight to the
 * output, while meshes and particles wait in m_scratch with small sort items that EmitBatches
 * orders and merges into instanced batches. The interface is collected last and needs no camera.
 * Texture ids and component kinds are kept from frame to frame.
 */
#include "render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/TextMesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Screen.h"
#include "engine/gui/Text.h"
#include "render/Looks.h"
#include "render/TextLayout.h"

namespace {

// A TextMesh line is this many tenths of a world unit per character size when its font size is 0.
constexpr float kDefaultTextMeshFontSize = 13.0f;
// Limits the particle slots of a system, not its quads: a looping system whose lifetime exceeds
// its cycle can draw one slot several times.
constexpr int kMaxParticlesPerSystem = 500;

// Packs all the state that separates one batch from another into an integer, which makes sorting
// and comparing cheap. The texture sits in the low 32 bits, shifted by one so that -1 (no texture)
// becomes 0; texture 4 is stored as 5. FromKey must undo exactly this layout.
uint64_t StateKey(const DrawBatch& b) {
    return (static_cast<uint64_t>(b.transparent) << 40) | (static_cast<uint64_t>(b.unlit) << 39) |
           (static_cast<uint64_t>(b.castShadows) << 38) | (static_cast<uint64_t>(b.mesh) << 32) |
           static_cast<uint32_t>(b.texture + 1);
}

DrawBatch FromKey(uint64_t key) {
    DrawBatch b;
    b.transparent = (key >> 40) & 1;
    b.unlit = (key >> 39) & 1;
    b.castShadows = (key >> 38) & 1;
    // Three bits are read back, so a mesh value has to stay below 8; a larger one would also run
    // into the flag bits above.
    b.mesh = static_cast<PrimitiveType>((key >> 32) & 7);
    b.texture = static_cast<int>(key & 0xffffffffu) - 1;
    return b;
}

// The matrix is stored column by column, four floats each; the length of a column's first three is
// the scale along that local axis.
float ColumnLength(const Matrix4x4& m, int col) {
    const float* c = &m.m[col * 4];
    return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

void CopyColor(float* dst, Color c) {
    dst[0] = c.r;
    dst[1] = c.g;
    dst[2] = c.b;
    dst[3] = c.a;
}

Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
Color ScaleRgb(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a};
}

// Bounds of a command's rectangle whatever its turn (the circle around a turned one).
Rect TurnBounds(const UiCommand& c) {
    if (c.angle == 0) return c.rect;
    // Half the diagonal: a 60 by 80 rectangle gives r = 50 and a 100 by 100 box, enough for any
    // angle.
    const float r = 0.5f * std::sqrt(c.rect.width * c.rect.width + c.rect.height * c.rect.height);
    const Vector2 centre = c.rect.center();
    return {centre.x - r, centre.y - r, 2 * r, 2 * r};
}

// A turned interface element: `local` (its rectangle, or the filled part of it, in its own
// units) as it stands before the turn, in screen pixels centred where the turned one is, and the
// turn. False for an unturned or mirrored element, whose bounds are exact.
bool TurnedRect(const Transform* t, Rect local, Rect& out, float& angle) {
    const Matrix4x4& m = t->localToWorldMatrix();
    // One corner and the two edges leaving it are enough to recover the size, turn and centre on
    // the screen.
    const Vector3 p0 = m.MultiplyPoint({local.xMin(), local.yMin(), 0});
    const Vector3 ex = m.MultiplyPoint({local.xMax(), local.yMin(), 0}) - p0;
    const Vector3 ey = m.MultiplyPoint({local.xMin(), local.yMax(), 0}) - p0;
    // The cross product of the edges turns negative when one axis is mirrored and is zero when the
    // element is collapsed to a line.
    if (ex.x * ey.y - ex.y * ey.x <= 0) return false;
    angle = std::atan2(ex.y, ex.x);
    // `out` is written only on success, so a caller can pass in the rectangle it already has and
    // keep it when there is no turn.
    if (std::fabs(angle) < 1e-4f) return false;
    const float w = std::sqrt(ex.x * ex.x + ex.y * ex.y), h = std::sqrt(ey.x * ey.x + ey.y * ey.y);
    // Half of both edges from the corner is the centre, the one point that a turn about the centre
    // leaves in place.
    const float cx = p0.x + (ex.x + ey.x) * 0.5f, cy = p0.y + (ex.y + ey.y) * 0.5f;
    out = {cx - w * 0.5f, cy - h * 0.5f, w, h};
    return true;
}

UiShape ShapeOf(Image::Shape shape) {
    switch (shape) {
        case Image::Shape::RoundedRect:
            return UiShape::RoundedRect;
        case Image::Shape::Ellipse:
            return UiShape::Ellipse;
        case Image::Shape::Rect:
            break;
    }
    return UiShape::Rect;
}

// Scrambles the bits so that neighbouring inputs such as h + 1 and h + 2 give unrelated-looking
// results. It keeps no state, so the same input gives the same output in every frame.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// Maps a hash to the range from 0 up to but not including 1. The 24 bits kept fit a float exactly,
// so rounding can't produce 1.
float Unit(uint32_t h) {
    return static_cast<float>(Mix(h) & 0xffffff) / 16777216.0f;
}

// Eases from 0 at a to 1 at b; the two must differ because of the division. With a = 0.7, b = 1
// and x = 0.85, t is 0.5 and so is the result.
float SmoothStep(float a, float b, float x) {
    float t = Mathf::Clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// Any vector perpendicular to a unit vector.
Vector3 Perpendicular(Vector3 n) {
    // The cross product of parallel vectors is zero and has no direction, so a nearly vertical n
    // is crossed with the right vector instead of up.
    Vector3 a = std::fabs(n.y) < 0.9f ? Vector3::up() : Vector3::right();
    return Vector3::Cross(n, a).normalized();
}

}  // namespace

// Counts one call per batch, one for the sky and one for all world texts together; the interface
// is not included.
int FrameDrawList::SceneDrawCalls() const {
    int calls = static_cast<int>(batches.size());
    if (view.valid && view.clearFlags == CameraClearFlags::Skybox) ++calls;
    if (!texts.empty()) ++calls;
    return calls;
}

// Without a main camera the first of the existing ones is used; null means that there is no camera
// at all.
Camera* FrameBuilder::ViewCamera() {
    if (Camera* c = Camera::main()) return c;
    auto all = Camera::allCameras();
    return all.empty() ? nullptr : all.front();
}

void FrameBuilder::Build(FrameDrawList& out) {
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    out.instances.clear();
    out.batches.clear();
    out.texts.clear();
    out.ui.clear();
    out.uiTexts.clear();
    out.stats = {};
    m_scratch.clear();
    m_opaque.clear();
    m_transparent.clear();

    // Comes before BuildView, which looks up whether the camera is carried by one of these
    // offsets.
    CollectOffsets();
    Camera* cam = ViewCamera();
    BuildView(out, cam);
    BuildLighting(out);
    // Without a camera the world lists stay empty, as cleared above, and only the interface is
    // filled in.
    if (out.view.valid) {
        for (Scene* scene : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
            if (!scene) continue;
            for (Transform* root : scene->RootTransforms()) Traverse(out, root, cam->cullingMask);
        }
        EmitBatches(out);
    }
    BuildInterface(out);
}

void FrameBuilder::CollectOffsets() {
    FixedStepPoses::DrawOffsets(m_offsets);
    m_offsetMatrices.clear();
    // Read from the right: the pivot moves to the origin, the turn is applied there, and the
    // result moves back with the shift added. A pivot at x = 5 with a shift of 1 lands at x = 6
    // whatever the turn. Each matrix has the same index as its entry in m_offsets.
    for (const auto& o : m_offsets)
        m_offsetMatrices.push_back(Matrix4x4::TRS(o.pivot + o.shift, o.turn, Vector3::one()) *
                                   Matrix4x4::TRS(-o.pivot, Quaternion::identity(), Vector3::one()));
}

// Returns an index into m_offsets and m_offsetMatrices, or -1. The binary search requires
// m_offsets to be sorted by transform address.
int FrameBuilder::OffsetOf(const Transform* t) const {
    if (m_offsets.empty()) return -1;
    auto it = std::lower_bound(
        m_offsets.begin(), m_offsets.end(), t,
        [](const FixedStepPoses::DrawOffset& o, const Transform* x) { return o.transform < x; });
    return it != m_offsets.end() && it->transform == t ? static_cast<int>(it - m_offsets.begin()) : -1;
}

// Walks up from the transform itself and stops at the nearest offset, without combining it with
// those further up. Traverse applies the same rule from the top down, so a camera and the objects
// beside it move alike.
int FrameBuilder::InheritedOffset(const Transform* t) const {
    for (; t && !m_offsets.empty(); t = t->parent())
        if (int i = OffsetOf(t); i >= 0) return i;
    return -1;
}

void FrameBuilder::BuildView(FrameDrawList& out, Camera* cam) {
    FrameView& v = out.view;
    // The reset clears `valid`, so returning without a camera can't leave the previous frame's
    // view in use.
    v = FrameView{};
    if (!cam) return;
    v.valid = true;
    v.view = cam->worldToCameraMatrix();
    v.projection = cam->projectionMatrix();
    v.position = cam->transform->position();
    v.rotation = cam->transform->rotation();
    // A camera carried by something that moves in fixed steps is drawn with it.
    if (int i = InheritedOffset(cam->transform); i >= 0) {
        const Matrix4x4& drawn = m_offsetMatrices[static_cast<size_t>(i)];
        // Moving the camera by a matrix moves the world by its inverse: with the camera shifted by
        // 1 along x, a point at x = 3 is seen where x = 2 was before.
        v.view = v.view * drawn.Inverse();
        v.position = drawn.MultiplyPoint(v.position);
        v.rotation = m_offsets[static_cast<size_t>(i)].turn * v.rotation;
    }
    v.viewProjection = v.projection * v.view;
    v.forward = v.rotation * Vector3::forward();
    v.right = v.rotation * Vector3::right();
    v.up = v.rotation * Vector3::up();
    v.viewport = cam->pixelRect();
    v.clearFlags = cam->clearFlags;
    v.background = cam->backgroundColor;
    v.nearClip = cam->nearClipPlane;
    v.farClip = cam->farClipPlane;

    // Gribb-Hartmann: each plane is the last row of the matrix plus or minus another row.
    const Matrix4x4& m = v.viewProjection;
    auto row = [&m](int r, int c) { return m.at(r, c); };
    for (int p = 0; p < 6; ++p) {
        int axis = p / 2;
        float sign = (p % 2 == 0) ? 1.0f : -1.0f;
        float* pl = m_planes[p];
        // A visible point has each clip coordinate between -w and w. The even p gives the lower
        // bound of its axis and the odd p the upper, so p = 0 and 1 bound x, 2 and 3 y, 4 and 5 z.
        // The planes face inwards: inside points give positive values.
        for (int c = 0; c < 4; ++c) pl[c] = row(3, c) + sign * row(axis, c);
        // Normalising turns the plane value into a distance in world units, which the culling
        // tests compare with a radius.
        float len = std::sqrt(pl[0] * pl[0] + pl[1] * pl[1] + pl[2] * pl[2]);
        if (len > 0)
            for (int c = 0; c < 4; ++c) pl[c] /= len;
    }
}

void FrameBuilder::BuildLighting(FrameDrawList& out) {
    FrameLighting& l = out.lighting;
    l = FrameLighting{};
    for (Light* light : Light::allLights()) {
        // The first directional light found decides alone; the loop ends there even when its
        // intensity is 0 and hasLight stays false.
        if (light->type != LightType::Directional) continue;
        l.hasLight = light->intensity > 0;
        l.direction = light->transform->forward();
        l.color = light->color;
        l.intensity = light->intensity;
        l.shadows = l.hasLight && light->shadows != LightShadows::None &&
                    QualitySettings::shadows != ShadowQuality::Disable;
        l.softShadows =
            light->shadows == LightShadows::Soft && QualitySettings::shadows == ShadowQuality::All;
        l.shadowStrength = Mathf::Clamp01(light->shadowStrength);
        l.shadowDistance = std::max(1.0f, QualitySettings::shadowDistance);
        break;
    }
    l.sky = {RenderSettings::skybox.top, RenderSettings::skybox.horizon, RenderSettings::skybox.bottom};
    float k = RenderSettings::ambientIntensity;
    switch (RenderSettings::ambientMode) {
        case AmbientMode::Flat:
            // Flat lighting fills all three bands with the one colour, so the consumer needs no
            // case of its own for it.
            l.ambientSky = l.ambientEquator = l.ambientGround = ScaleRgb(RenderSettings::ambientSkyColor, k);
            break;
        case AmbientMode::Trilight:
        case AmbientMode::Skybox:
            l.ambientSky = ScaleRgb(RenderSettings::ambientSkyColor, k);
            l.ambientEquator = ScaleRgb(RenderSettings::ambientEquatorColor, k);
            l.ambientGround = ScaleRgb(RenderSettings::ambientGroundColor, k);
            break;
    }
    l.fog = RenderSettings::fog;
    l.fogMode = RenderSettings::fogMode;
    l.fogColor = RenderSettings::fogColor;
    l.fogDensity = RenderSettings::fogDensity;
    l.fogStart = RenderSettings::fogStartDistance;
    l.fogEnd = RenderSettings::fogEndDistance;
}

// Depth-first walk with an explicit stack in place of recursion. Each entry carries the index of
// the draw offset inherited from above, -1 for none.
void FrameBuilder::Traverse(FrameDrawList& out, Transform* root, int cullingMask) {
    m_stack.clear();
    m_stack.push_back({root, -1});
    while (!m_stack.empty()) {
        auto [t, offset] = m_stack.back();
        m_stack.pop_back();
        GameObject* go = t->gameObject;
        // Skipping here also drops the whole subtree, because the children are pushed only further
        // down.
        if (!go->activeInHierarchy() || go->isDestroyed()) continue;
        ++out.stats.objectsVisited;
        // An object's own offset replaces the inherited one for itself and its descendants.
        if (int own = OffsetOf(t); own >= 0) offset = own;
        const Matrix4x4* drawn = offset >= 0 ? &m_offsetMatrices[static_cast<size_t>(offset)] : nullptr;
        // The mask has one bit per layer, and & 31 keeps the shift within the 32 bits. Only this
        // object's components are left out on a mismatch; its children are still visited, since
        // they may be on other layers.
        if (cullingMask & (1 << (go->layer & 31))) {
            for (const auto& c : go->components()) {
                Component* comp = c.get();
                if (!comp->enabled()) continue;
                switch (KindOf(comp)) {
                    case Kind::Mesh:
                        AddRenderer(out, static_cast<MeshRenderer*>(comp), drawn);
                        break;
                    case Kind::Text:
                        AddText(out, static_cast<TextMesh*>(comp), drawn);
                        break;
                    case Kind::Particles:
                        AddParticles(out, static_cast<ParticleSystem*>(comp), drawn);
                        break;
                    case Kind::Other:
                        break;
                }
            }
        }
        const auto& children = t->children();
        // Pushed in reverse so that they pop in sibling order, which EmitBatches uses to settle
        // ties.
        for (auto it = children.rbegin(); it != children.rend(); ++it) m_stack.push_back({*it, offset});
    }
}

// dynamic_cast per component was most of the traversal's time; the answer per concrete type is cached.
FrameBuilder::Kind FrameBuilder::KindOf(Component* c) {
    // typeid of the object itself gives its concrete type, so a class derived from MeshRenderer
    // gets its own entry, also as Kind::Mesh.
    const std::type_info* type = &typeid(*c);
    auto it = m_kinds.find(type);
    if (it != m_kinds.end()) return it->second;
    Kind k = dynamic_cast<MeshRenderer*>(c)     ? Kind::Mesh
             : dynamic_cast<TextMesh*>(c)       ? Kind::Text
             : dynamic_cast<ParticleSystem*>(c) ? Kind::Particles
                                                : Kind::Other;
    m_kinds.emplace(type, k);
    return k;
}

void FrameBuilder::AddRenderer(FrameDrawList& out, MeshRenderer* r, const Matrix4x4* offset) {
    ++out.stats.renderers;
    const Matrix4x4 model =
        offset ? *offset * r->transform->localToWorldMatrix() : r->transform->localToWorldMatrix();
    Vector3 centre{model.m[12], model.m[13], model.m[14]};
    float scale = std::max({ColumnLength(model, 0), ColumnLength(model, 1), ColumnLength(model, 2)});
    // A bounding sphere, which needs no care for rotation: extents of 0.5 on each axis and a
    // largest scale of 2 give 0.866 * 2 = 1.73.
    float radius = MeshRenderer::PrimitiveExtents(r->primitive).magnitude() * scale;
    // Being outside a single plane by more than the radius is enough to drop the renderer.
    for (const auto& p : m_planes)
        if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) {
            ++out.stats.culled;
            return;
        }

    const Material* mat = r->sharedMaterial().get();
    static const Material kDefault;
    if (!mat) mat = &kDefault;
    // Nothing would be visible: no opacity and no glow. An invisible colour with emission is still
    // drawn.
    if (mat->color.a <= 0.001f && mat->emissionColor.r + mat->emissionColor.g + mat->emissionColor.b <= 0)
        return;

    DrawBatch state;
    state.mesh = r->primitive;
    state.texture = mat->mainTexture.empty() ? -1 : TextureId(out, *mat);
    // A colour alpha below 0.999 makes the batch transparent even when the material isn't marked
    // so; it then casts no shadow either.
    state.transparent = mat->transparent || mat->color.a < 0.999f;
    state.castShadows = r->castShadows && !state.transparent;

    MeshInstance inst;
    std::memcpy(inst.model, model.m, sizeof inst.model);
    CopyColor(inst.color, mat->color);
    inst.uvTransform[0] = mat->mainTextureScale.x;
    inst.uvTransform[1] = mat->mainTextureScale.y;
    inst.uvTransform[2] = mat->mainTextureOffset.x;
    inst.uvTransform[3] = mat->mainTextureOffset.y;
    CopyColor(inst.emission, mat->emissionColor);
    // The fourth emission channel carries the shadow-receiving flag. It overwrites the alpha that
    // CopyColor has just written, so it has to come after that call.
    inst.emission[3] = r->receiveShadows ? 1.0f : 0.0f;

    if (mat->HasProperty("_PERCENT")) {
        AddBuildUp(out, *r, *mat, model, centre, state, inst);
        return;
    }
    Push(out, state, inst, centre);
}

// Stores the instance once and queues only a key, a depth and an index, so that sorting doesn't
// move whole matrices.
void FrameBuilder::Push(FrameDrawList& out, const DrawBatch& state, const MeshInstance& inst,
                        Vector3 centre) {
    uint32_t index = static_cast<uint32_t>(m_scratch.size());
    m_scratch.push_back(inst);
    if (state.transparent) {
        Vector3 d = centre - out.view.position;
        // Depth is measured along the view direction, not as the straight distance to the camera.
        m_transparent.push_back({StateKey(state), Vector3::Dot(d, out.view.forward), index});
    } else {
        m_opaque.push_back({StateKey(state), 0, index});
    }
}

// A building rising on its plot: solid up to 1 - p of its height, a faint ghost above.
void FrameBuilder::AddBuildUp(FrameDrawList& out, const MeshRenderer& r, const Material& mat,
                              const Matrix4x4& model, Vector3 centre, DrawBatch state, MeshInstance inst) {
    float p = std::clamp(mat.GetFloat("_PERCENT"), 0.0f, 1.0f);
    float h = MeshRenderer::PrimitiveExtents(r.primitive).y;
    // Fits the primitive between two local heights. Multiplying on the right of the model applies
    // the squeeze in local space, so the slices follow the object's own turn and scale.
    auto part = [&](float y0, float y1) {
        Matrix4x4 m = model * Matrix4x4::TRS({0, (y0 + y1) * 0.5f, 0}, Quaternion::identity(),
                                             {1, (y1 - y0) / (2 * h), 1});
        std::memcpy(inst.model, m.m, sizeof inst.model);
    };
    // With h = 0.5 and p = 0.25, top is 0.25: the solid part runs from -0.5 to 0.25 at a y scale
    // of 0.75, and the ghost fills the rest at 0.25.
    float top = h - 2 * h * p;  // where the solid part ends
    // The two conditions leave out a part of zero height: at p = 1 only the ghost remains, at p =
    // 0 only the solid.
    if (p < 1) {
        part(-h, top);
        Push(out, state, inst, centre);
    }
    if (p > 0) {
        part(top, h);
        DrawBatch ghost = state;
        ghost.transparent = true;
        ghost.castShadows = false;
        // Changes the shared instance in place, so the ghost has to be pushed after the solid
        // part.
        inst.color[3] *= 0.22f;
        Push(out, ghost, inst, centre);
    }
}

void FrameBuilder::AddText(FrameDrawList& out, TextMesh* t, const Matrix4x4* offset) {
    if (t->text.empty() || t->color.a <= 0.001f) return;
    Vector3 pos = t->transform->position();
    if (offset) pos = offset->MultiplyPoint(pos);
    // Drops texts whose origin is behind the camera or nearer than half the near distance; the
    // text's extent is not considered.
    if (Vector3::Dot(pos - out.view.position, out.view.forward) < out.view.nearClip * 0.5f) return;
    WorldText w;
    w.text = t->text;
    // A camera-facing text takes the camera's rotation but keeps its own position and scale; `pos`
    // already includes the draw offset.
    w.model = t->faceCamera ? Matrix4x4::TRS(pos, out.view.rotation, t->transform->lossyScale())
              : offset      ? *offset * t->transform->localToWorldMatrix()
                            : t->transform->localToWorldMatrix();
    w.color = t->color;
    float size = t->fontSize > 0 ? static_cast<float>(t->fontSize) : kDefaultTextMeshFontSize;
    w.lineHeight = t->characterSize * size * 0.1f;
    w.anchor = t->anchor;
    w.alignment = static_cast<int>(t->alignment);
    w.lineSpacing = t->lineSpacing;
    out.texts.push_back(w);
    ++out.stats.texts;
}

// Particles have no stored state: position, size and colour are worked out anew from the system's
// age and a hash of the particle's index. The same age therefore gives the same picture, and
// nothing needs updating between frames.
void FrameBuilder::AddParticles(FrameDrawList& out, ParticleSystem* ps, const Matrix4x4* offset) {
    // The lifetime must be positive because it divides the particle's age below.
    if (!ps->isPlaying() || ps->burstCount <= 0 || ps->startLifetime <= 0) return;
    const ParticleLook& look = ps->look;
    const Vector3 origin =
        offset ? offset->MultiplyPoint(ps->transform->position()) : ps->transform->position();
    const float speed = ps->startSpeed * look.speedScale;
    const float life = ps->startLifetime;
    // The farthest a particle can get: full speed for its whole life, plus its size and its fall.
    // Speed 4, life 2, size 0.5 and gravity 1 give 8 + 0.5 + 2 = 10.5. The whole system is culled
    // with this radius.
    const float reach = speed * life + ps->startSize + 0.5f * look.gravity * life * life;
    for (const auto& p : m_planes)
        if (p[0] * origin.x + p[1] * origin.y + p[2] * origin.z + p[3] < -reach) return;

    Vector3 axis = look.axis == ParticleLook::Axis::WorldUp ? Vector3::up() : ps->transform->forward();
    Vector3 side = Perpendicular(axis), side2 = Vector3::Cross(axis, side);
    const int count = std::min(ps->burstCount, kMaxParticlesPerSystem);
    const float age = ps->age();
    // The lower bound keeps the cycle arithmetic below from dividing by zero.
    const float duration = std::max(ps->duration, 0.05f);
    // Seeding with the instance id gives each system its own spread, and the same one in every
    // frame.
    const uint32_t seed = static_cast<uint32_t>(ps->GetInstanceID() * 2654435761u);
    const float cone = look.coneDegrees * Mathf::Deg2Rad;

    auto emit = [&](int i, float t) {
        uint32_t h = seed ^ static_cast<uint32_t>(i * 0x9e3779b9u);
        Vector3 dir;
        if (look.axis == ParticleLook::Axis::Sphere) {
            // A height uniform in -1 to 1 with a uniform angle spreads directions evenly over the
            // sphere; two uniform angles would crowd them at the poles.
            float z = Unit(h + 1) * 2 - 1, a = Unit(h + 2) * 2 * Mathf::PI, r = std::sqrt(1 - z * z);
            dir = {r * std::cos(a), z, r * std::sin(a)};
        } else {
            // The square root offsets the growth of the rings with theta; without it the particles
            // would bunch around the axis.
            float theta = cone * std::sqrt(Unit(h + 1)), phi = Unit(h + 2) * 2 * Mathf::PI;
            dir = axis * std::cos(theta) + (side * std::cos(phi) + side2 * std::sin(phi)) * std::sin(theta);
        }
        float v = speed * (0.6f + 0.4f * Unit(h + 3));
        // With drag the speed decays exponentially and the distance approaches v / drag: v = 4 and
        // drag 2 never get past 2 units. Zero drag needs its own branch because of the division.
        float travel = look.drag > 0 ? v * (1 - std::exp(-look.drag * t)) / look.drag : v * t;
        Vector3 p = origin + dir * travel - Vector3::up() * (0.5f * look.gravity * t * t);
        float k = t / life;
        float size =
            ps->startSize * Mathf::LerpUnclamped(1.0f, look.endSize, k) * (0.7f + 0.3f * Unit(h + 4));
        // The clamp keeps the divisor from being zero and the index within 0 to 2.
        Color c = look.colors[Mix(h + 5) % static_cast<uint32_t>(std::clamp(look.colorCount, 1, 3))];
        if (look.tintByStartColor) c = Mul(c, ps->startColor);
        // Opacity holds for the first 70% of the life, is halved at 85% and reaches zero at the
        // end.
        c.a *= 1 - SmoothStep(0.7f, 1.0f, k);
        if (c.a <= 0.01f || size <= 0) return;
        // A random starting angle plus a steady spin of up to 180 degrees per second either way.
        float roll = Unit(h + 6) * 360 + t * (Unit(h + 7) - 0.5f) * 360;
        Quaternion rot = out.view.rotation * Quaternion::AngleAxis(roll, Vector3::forward());
        // Splitting the aspect between both sides keeps the area: aspect 4 at size 1 gives a quad
        // 2 wide and 0.5 high.
        Matrix4x4 m =
            Matrix4x4::TRS(p, rot, {size * std::sqrt(look.aspect), size / std::sqrt(look.aspect), 1});

        MeshInstance inst;
        std::memcpy(inst.model, m.m, sizeof inst.model);
        CopyColor(inst.color, c);
        inst.uvTransform[0] = inst.uvTransform[1] = 1;
        inst.uvTransform[2] = inst.uvTransform[3] = 0;
        inst.emission[0] = inst.emission[1] = inst.emission[2] = inst.emission[3] = 0;
        DrawBatch state;
        state.mesh = PrimitiveType::Quad;
        state.transparent = true;
        state.unlit = true;
        state.castShadows = false;
        uint32_t index = static_cast<uint32_t>(m_scratch.size());
        m_scratch.push_back(inst);
        // Each particle is queued with its own depth, so it can sort between other transparent
        // objects.
        m_transparent.push_back(
            {StateKey(state), Vector3::Dot(p - out.view.position, out.view.forward), index});
        ++out.stats.particles;
    };

    for (int i = 0; i < count; ++i) {
        if (!ps->loop) {
            // A system that doesn't loop releases all its particles at age 0, so they share one
            // age and vanish together.
            if (age < life) emit(i, age);
            continue;
        }
        // A looping system emits each particle once per cycle, spread over the cycle.
        float start = duration * static_cast<float>(i) / count;
        // This slot's first turn hasn't come yet: with a duration of 2 and 4 particles, the starts
        // are 0, 0.5, 1 and 1.5.
        if (age < start) continue;
        float sinceLast = std::fmod(age - start, duration);
        int cycles = static_cast<int>((age - start) / duration);
        // Earlier emissions of the slot may still be alive. With duration 1, life 2.5 and 3.2
        // since the start, t takes 0.2, 1.2 and 2.2 and stops at 3.2. The limit on j rules out
        // emissions from before the start.
        for (int j = 0; j <= cycles; ++j) {
            float t = sinceLast + j * duration;
            if (t >= life) break;
            emit(i, t);
        }
    }
}

void FrameBuilder::EmitBatches(FrameDrawList& out) {
    // Sorting by key brings equal states together for few, large batches. std::sort isn't stable,
    // so the index keeps equal keys in traversal order.
    std::sort(m_opaque.begin(), m_opaque.end(), [](const Item& a, const Item& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    // Blending needs the farthest first, so depth decides here and not state; items of equal depth
    // keep their order.
    std::stable_sort(m_transparent.begin(), m_transparent.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });
    out.instances.reserve(m_scratch.size());
    // Opaque items go first so that the transparent ones blend over them.
    for (const auto* list : {&m_opaque, &m_transparent}) {
        for (const Item& item : *list) {
            // Opens a batch whenever the state changes: transparent keys A A B A make three
            // batches of 2, 1 and 1 instances, since reordering them would break the depth order.
            if (out.batches.empty() || StateKey(out.batches.back()) != item.key ||
                out.batches.back().firstInstance + out.batches.back().instanceCount != out.instances.size()) {
                DrawBatch b = FromKey(item.key);
                b.firstInstance = static_cast<uint32_t>(out.instances.size());
                out.batches.push_back(b);
            }
            out.instances.push_back(m_scratch[item.index]);
            ++out.batches.back().instanceCount;
        }
    }
}

// Ids are positions in out.textures, which Build does not clear, so a builder has to be given the
// same draw list every frame. The first material to use a texture name fixes the pattern and
// colours stored with it.
int FrameBuilder::TextureId(FrameDrawList& out, const Material& mat) {
    auto it = m_textureIds.find(mat.mainTexture);
    if (it != m_textureIds.end()) return it->second;
    int id = static_cast<int>(out.textures.size());
    out.textures.push_back({mat.mainTexture, mat.mainTexturePattern, mat.mainTextureColors});
    m_textureIds.emplace(mat.mainTexture, id);
    return id;
}

void FrameBuilder::BuildInterface(FrameDrawList& out) {
    const Rect screen{0, 0, static_cast<float>(out.screenWidth), static_cast<float>(out.screenHeight)};
    // Commands are appended in the order the canvases return their graphics, and nothing sorts
    // them afterwards.
    for (Graphic* g : Canvas::CollectGraphics()) {
        Color color = g->DrawColor();
        if (color.a <= 0.001f) continue;
        UiCommand cmd;
        cmd.color = color;
        cmd.clipped = g->GetClipRect(cmd.clip);
        if (auto* img = dynamic_cast<Image*>(g)) {
            cmd.kind = UiCommand::Kind::Image;
            cmd.shape = ShapeOf(img->shape);
            cmd.rect = img->FilledWorldRect();
            if (img->picture && img->picture->texture) {
                const Texture2D& tex = *img->picture->texture;
                const Rect& r = img->picture->rect;
                const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
                // Only a pointer is kept, so the texture has to stay alive until the list has been
                // drawn.
                cmd.texture = &tex;
                cmd.shape = UiShape::Rect;
                // The picture's rectangle and the texture coordinates run in opposite vertical
                // directions: in a texture 100 high, y from 60 to 100 becomes v from 0 to 0.4.
                cmd.uvMin = {r.x / tw, (th - r.yMax()) / th};
                cmd.uvMax = {r.xMax() / tw, (th - r.y) / th};
            }
            // A plain rectangle turned is its quad (a whole quarter turn: its exact bounds); shapes,
            // pies and pictures are drawn turned about their centre.
            const bool plain =
                cmd.shape == UiShape::Rect && !cmd.texture &&
                !(img->type == Image::Type::Filled && img->fillMethod == Image::FillMethod::Radial360);
            const bool quad = plain && img->FilledWorldQuad(cmd.corners);
            if (RectTransform* rt = img->rectTransform(); rt && !quad) {
                Rect local = rt->rect();
                if (img->type == Image::Type::Filled)
                    local = Image::LinearFill(local, img->fillMethod, img->fillOrigin, img->fillAmount());
                if (TurnedRect(img->transform, local, cmd.rect, cmd.angle) && plain) {
                    // An odd number of quarter turns swaps width and height about the centre: 100
                    // by 40 centred at (200, 200) becomes 40 by 100 with its corner at (180, 150).
                    // The rectangle is then upright, so the angle is cleared.
                    if (std::lround(cmd.angle / 1.57079633f) % 2 != 0)
                        cmd.rect = {cmd.rect.center().x - cmd.rect.height * 0.5f,
                                    cmd.rect.center().y - cmd.rect.width * 0.5f, cmd.rect.height,
                                    cmd.rect.width};
                    cmd.angle = 0;
                }
            }
            if (quad) {
                cmd.quad = true;
                // The box around the four corners serves the size and screen tests at the end of
                // the loop.
                float x0 = cmd.corners[0].x, x1 = x0, y0 = cmd.corners[0].y, y1 = y0;
                for (const Vector2& p : cmd.corners) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
                cmd.rect = Rect::MinMaxRect(x0, y0, x1, y1);
            }
            if (img->type == Image::Type::Filled) {
                if (img->fillAmount() <= 0) continue;
                if (img->fillMethod == Image::FillMethod::Radial360) {
                    // A full pie is drawn as the ordinary shape.
                    cmd.radial = img->fillAmount() < 1;
                    cmd.fillAmount = img->fillAmount();
                    cmd.fillOrigin = img->fillOrigin;
                    cmd.clockwise = img->fillClockwise;
                }
            }
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            if (text->text.empty()) continue;
            cmd.kind = UiCommand::Kind::Text;
            cmd.rect = text->GetWorldRect();  // lays the chain out first, so the scale below is current
            // An unturned text leaves cmd.rect as the world rectangle set above.
            if (RectTransform* rt = text->rectTransform())
                TurnedRect(text->transform, rt->rect(), cmd.rect, cmd.angle);
            float scale = std::fabs(text->transform->lossyScale().y);
            Color tagColor = cmd.color;
            std::string plain;
            if (StripColorTags(text->text, plain, tagColor)) {
                // The stripped string is local to this pass of the loop, so the draw list takes it
                // over and keeps it until the next Build.
                cmd.text = out.uiTexts.emplace_back(std::move(plain));
                // The tag's alpha is multiplied with the text's, so a faded text stays faded under
                // a tag.
                cmd.color = {tagColor.r, tagColor.g, tagColor.b, cmd.color.a * tagColor.a};
            } else {
                cmd.text = text->text;
            }
            cmd.fontSize = static_cast<float>(text->fontSize) * scale;
            cmd.alignment = text->alignment;
            cmd.bestFit = text->bestFit;
            cmd.minSize = static_cast<float>(text->resizeTextMinSize) * scale;
            cmd.maxSize = static_cast<float>(text->resizeTextMaxSize) * scale;
            cmd.outline = text->outline;
            cmd.outlineColor = text->outlineColor;
            cmd.outlineColor.a *= color.a;
            cmd.lineSpacing = text->lineSpacing;
            // Too small to see, unless best fit is going to choose the size itself.
            if (cmd.fontSize <= 0.5f && !cmd.bestFit) continue;
        } else {
            continue;
        }
        if (cmd.rect.width <= 0 || cmd.rect.height <= 0) continue;
        // Texts may overflow their box, so only boxes fully away from the screen are dropped for them.
        if (cmd.kind == UiCommand::Kind::Image && !TurnBounds(cmd).Overlaps(screen)) continue;
        // An empty clip area hides the element completely.
        if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
        out.ui.push_back(cmd);
        ++out.stats.uiCommands;
    }
}
