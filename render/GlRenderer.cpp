/*
 * Turns a FrameDrawList into OpenGL draws, using shaders held as strings and GL objects kept in
 * Impl. Init must succeed first, since it links the programs and creates the buffers, textures and
 * shadow framebuffer. DrawScene then uploads the instances once, renders the shadow map from them,
 * prepares the background, draws the batches and ends with the labels. The passes share the GL
 * state machine as well as Impl, so each depends on the viewport, depth mask and active texture
 * unit left by the one before.
 */
#include "render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

#include "engine/log/Debug.h"
#include "render/Font.h"
#include "render/FrameData.h"
#include "render/Looks.h"
#include "render/Primitives.h"
#include "render/TextLayout.h"

namespace {

constexpr int kShadowMapSize = 2048;

// Locations 0 to 2 advance per vertex and 3 to 9 per instance; they must match the numbers in
// UploadMesh and BindInstances. The inverse transpose keeps normals perpendicular to surfaces
// under uneven scale. A matrix flattened to almost no volume has no usable inverse, so its normal
// passes through unchanged. iUv scales, then shifts: (2, 2, 0.5, 0) takes uv (1, 1) to (2.5, 2).
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vLight;
void main() {
    mat4 M = mat4(iM0, iM1, iM2, iM3);
    vec4 w = M * vec4(aPos, 1.0);
    mat3 m3 = mat3(M);
    vNormal = abs(determinant(m3)) > 1e-12 ? transpose(inverse(m3)) * aNormal : aNormal;
    vWorld = w.xyz;
    vUv = aUv * iUv.xy + iUv.zw;
    vColor = iColor;
    vEmission = iEmission;
    vLight = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// Unlit surfaces return early but still get fog. Points outside the shadow map count as lit, and
// the depth bias grows from 0.0012 facing the light to 0.004 at grazing angles, where a surface
// would otherwise shadow itself. Soft shadows average nine taps 1.5 texels apart. vEmission.w is
// not a colour: above 0.5 it lets the surface receive shadows. The fog factor is the share of
// scene colour kept: linear fog with start 10 and end 50 gives (50 - 20) / 40 = 0.75 at distance
// 20.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vLight;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform int uUnlit;
uniform int uHasLight;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uShadows;
uniform int uSoftShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform int uFog;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
out vec4 fragColor;

float ShadowAt(vec3 p, float bias) {
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

float Shadow(float ndl) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.004, 0.0012, ndl);
    if (uSoftShadows == 0) return ShadowAt(p, bias);
    float s = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) s += ShadowAt(p + vec3(x, y, 0) * uShadowTexel * 1.5, bias);
    return s / 9.0;
}

vec3 ApplyFog(vec3 c) {
    if (uFog == 0) return c;
    float d = length(vWorld - uCameraPos);
    float f;
    if (uFogMode == 0) f = clamp((uFogParams.z - d) / max(uFogParams.z - uFogParams.y, 1e-4), 0.0, 1.0);
    else if (uFogMode == 1) f = exp(-uFogParams.x * d);
    else f = exp(-(uFogParams.x * d) * (uFogParams.x * d));
    return mix(uFogColor, c, f);
}

void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    if (uUnlit == 1) {
        fragColor = vec4(ApplyFog(base.rgb), base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    vec3 light = ambient;
    if (uHasLight == 1) {
        float ndl = max(dot(n, -uLightDir), 0.0);
        float shadow = 1.0;
        if (uShadows == 1 && vEmission.w > 0.5 && ndl > 0.0) shadow = mix(1.0, Shadow(ndl), uShadowStrength);
        light += uLightColor * ndl * shadow;
    }
    fragColor = vec4(ApplyFog(base.rgb * light + vEmission.rgb), base.a);
}
)";

// Reads the same locations as kMeshVs for position and model matrix, so the mesh vertex arrays
// serve both passes without a second setup.
const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0); }
)";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// Builds one triangle from gl_VertexID alone: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3),
// which covers the whole -1 to 1 square. The depth sits just short of the far plane so that the
// triangle is not clipped.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

// Unprojects the pixel to the far plane and takes the direction from the camera. Exponents below 1
// make the colour leave the horizon quickly: at dir.y 0.25 the mix is already 0.25^0.55, about
// 0.47 of uTop.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.55)) : mix(uHorizon, uBottom, pow(-y, 0.45));
    fragColor = vec4(c, 1.0);
}
)";

const char* kTextVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The font texture has one channel, read as coverage and multiplied into the label's alpha. Nearly
// invisible fragments are dropped, such as coverage 0.1 at alpha 0.1, which gives 0.01.
const char* kTextFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
    float a = texture(uFont, vUv).r * vColor.a;
    if (a < 0.02) discard;
    fragColor = vec4(vColor.rgb, a);
}
)";

GLuint Compile(GLenum type, const char* src, const char* what) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("render: the {} shader does not compile: {}", what, log));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, const char* what) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, what), f = Compile(GL_FRAGMENT_SHADER, fs, what);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Debug::LogError(fmt::format("render: the {} shader does not link: {}", what, log));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct Mesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Row-major helper for building the light's matrix; stored column-major like Matrix4x4.
Matrix4x4 FromRows(const float r[4][4]) {
    Matrix4x4 m;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) m.at(row, col) = r[row][col];
    return m;
}

// An orthographic view along the light covering a sphere around `centre`; texel-snapped so that
// shadow edges do not crawl while the camera moves.
Matrix4x4 LightViewProjection(Vector3 lightDir, Vector3 centre, float radius) {
    Vector3 f = lightDir.normalized();
    // With a light close to vertical, world up is nearly parallel to f and the cross product would
    // shrink towards zero, so another axis takes over.
    Vector3 up = std::fabs(f.y) > 0.95f ? Vector3::forward() : Vector3::up();
    Vector3 r = Vector3::Cross(up, f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // World width of one shadow texel: a radius of 40 gives 80 / 2048 = 0.0390625.
    float texel = 2 * radius / kShadowMapSize;
    // The centre moves in whole texels only. With that texel, 1.0 / 0.0390625 = 25.6 is floored to
    // 25, so cx becomes 0.9765625.
    float cx = std::floor(Vector3::Dot(r, centre) / texel) * texel;
    float cy = std::floor(Vector3::Dot(u, centre) / texel) * texel;
    float cz = Vector3::Dot(f, centre);
    // Depth reaches three radii to either side of the centre, so casters outside the sphere but
    // between it and the light can still land in the map.
    float depth = radius * 3;
    // Each of the first three rows projects a world point on one light axis, subtracts the centre
    // and scales the result. With radius 10, a point 10 along r from the snapped centre lands at x
    // = 1, and one 10 along f at z = 1/3. The last row keeps w at 1, so there is no perspective.
    const float rows[4][4] = {{r.x / radius, r.y / radius, r.z / radius, -cx / radius},
                              {u.x / radius, u.y / radius, u.z / radius, -cy / radius},
                              {f.x / depth, f.y / depth, f.z / depth, -cz / depth},
                              {0, 0, 0, 1}};
    return FromRows(rows);
}

}  // namespace

struct GlRenderer::Impl {
    GLuint meshProgram = 0, depthProgram = 0, skyProgram = 0, textProgram = 0;
    Mesh meshes[kPrimitiveCount];
    GLuint instanceVbo = 0;
    GLsizeiptr instanceCapacity = 0;
    GLuint skyVao = 0;
    GLuint textVao = 0, textVbo = 0;
    GLsizeiptr textCapacity = 0;
    GLuint fontTexture = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    std::unordered_map<int, GLuint> textures;  // by frame texture id
    std::vector<TextVertex> textVertices;
    // Borrowed from Init, not owned: the font must outlive every later DrawScene, because
    // DrawTexts lays out glyphs with it.
    const Font* font = nullptr;
    int drawCalls = 0;
    std::unordered_map<std::string, GLint> uniforms;

    GLint U(GLuint program, const char* name) {
        // The program number leads the key, as in 3uFog, so equal names in different programs stay
        // apart. A missing uniform is cached as -1 too, which glUniform calls ignore.
        std::string key = std::to_string(program) + name;
        auto it = uniforms.find(key);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(program, name);
        uniforms.emplace(key, loc);
        return loc;
    }

    // Records the buffers and the per-vertex layout in the mesh's own vertex array, so later draws
    // need not repeat them. The instance attributes are switched on here but get their pointers in
    // BindInstances.
    void UploadMesh(PrimitiveType type) {
        MeshData data = BuildPrimitiveMesh(type);
        Mesh& m = meshes[PrimitiveIndex(type)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        glGenBuffers(1, &m.ibo);
        // The index buffer binding is stored in the bound vertex array, so this must happen while
        // m.vao is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A divisor of 1 makes these attributes step once per instance instead of once per vertex.
        for (int i = 3; i <= 9; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        glBindVertexArray(0);
    }

    // Points the instance attributes of `mesh` at the batch's first instance.
    void BindInstances(const Mesh& mesh, uint32_t first) {
        // Core 3.3 has no draw call with a base instance, so the start is baked into the pointers,
        // and they must be set again for each batch.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const size_t base = first * sizeof(MeshInstance);
        // A mat4 attribute takes four vec4 locations of 16 bytes each: column 2 goes to location 5
        // at model + 32.
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                                  reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + c * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, uvTransform)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              reinterpret_cast<void*>(base + offsetof(MeshInstance, emission)));
    }

    // Creates the texture on first use and keeps it until the destructor, so an id must keep
    // meaning the same picture in later frames. The id must also be a valid index into
    // frame.textures; DrawScene filters out negative ones.
    GLuint Texture(const FrameDrawList& frame, int id) {
        auto it = textures.find(id);
        if (it != textures.end()) return it->second;
        int size = 0;
        std::vector<uint8_t> px = TexturePixels(frame.textures[static_cast<size_t>(id)], size);
        GLuint tex;
        glGenTextures(1, &tex);
        // Binds on the active unit, which SetMeshUniforms has left at 0; on unit 1 it would push
        // out the shadow map.
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        textures.emplace(id, tex);
        return tex;
    }

    void DrawBatch(const ::DrawBatch& b) {
        const Mesh& mesh = meshes[PrimitiveIndex(b.mesh)];
        BindInstances(mesh, b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.instanceCount));
        ++drawCalls;
    }

    void UploadInstances(const FrameDrawList& frame) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        GLsizeiptr bytes = static_cast<GLsizeiptr>(frame.instances.size() * sizeof(MeshInstance));
        if (bytes > instanceCapacity) {
            // At least doubling keeps reallocations rare: from 1000 bytes, a need for 1200 gives
            // 2000 and a need for 5000 gives 5000.
            instanceCapacity = std::max<GLsizeiptr>(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
        } else {
            // Orphaning lets the driver keep the previous frame's data while it is still read.
            glBufferData(GL_ARRAY_BUFFER, instanceCapacity, nullptr, GL_STREAM_DRAW);
        }
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, frame.instances.data());
    }

    void DrawSky(const FrameDrawList& frame) {
        const FrameView& v = frame.view;
        Matrix4x4 inv = v.viewProjection.Inverse();
        glUseProgram(skyProgram);
        glUniformMatrix4fv(U(skyProgram, "uInvViewProj"), 1, GL_FALSE, inv.m);
        glUniform3f(U(skyProgram, "uCameraPos"), v.position.x, v.position.y, v.position.z);
        const SkyLook& s = frame.lighting.sky;
        glUniform3f(U(skyProgram, "uTop"), s.top.r, s.top.g, s.top.b);
        glUniform3f(U(skyProgram, "uHorizon"), s.horizon.r, s.horizon.g, s.horizon.b);
        glUniform3f(U(skyProgram, "uBottom"), s.bottom.r, s.bottom.g, s.bottom.b);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        ++drawCalls;
    }

    Matrix4x4 ShadowPass(const FrameDrawList& frame) {
        const FrameView& v = frame.view;
        const FrameLighting& l = frame.lighting;
        // Half the shadow distance becomes the radius, held to 4..40: 50 gives 25, 6 gives 4 and
        // 200 gives 40.
        float radius = std::clamp(l.shadowDistance * 0.5f, 4.0f, 40.0f);
        // Moving the centre one radius ahead puts the camera on the edge of the sphere, so less of
        // the map is spent behind it: radius 25 covers 0 to 50 units in front.
        Vector3 centre = v.position + v.forward * radius;
        Matrix4x4 lvp = LightViewProjection(l.direction, centre, radius);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        // This clear needs the depth mask on and the scissor test off, as DrawScene has set them.
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(depthProgram);
        glUniformMatrix4fv(U(depthProgram, "uLightViewProj"), 1, GL_FALSE, lvp.m);
        glDisable(GL_CULL_FACE);  // thin and open shapes cast from either side
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depth away from the light, more on steep slopes, to work with the
        // shader's bias against self-shadowing.
        glPolygonOffset(1.5f, 2.0f);
        for (const ::DrawBatch& b : frame.batches)
            if (b.castShadows && !b.transparent) DrawBatch(b);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return lvp;
    }

    void SetMeshUniforms(const FrameDrawList& frame, const Matrix4x4& lvp, bool shadows) {
        const FrameView& v = frame.view;
        const FrameLighting& l = frame.lighting;
        GLuint p = meshProgram;
        glUseProgram(p);
        glUniformMatrix4fv(U(p, "uViewProj"), 1, GL_FALSE, v.viewProjection.m);
        glUniformMatrix4fv(U(p, "uLightViewProj"), 1, GL_FALSE, lvp.m);
        glUniform1i(U(p, "uHasLight"), l.hasLight ? 1 : 0);
        // The shader uses the direction as it is in a dot product, so it must have unit length.
        Vector3 d = l.direction.normalized();
        glUniform3f(U(p, "uLightDir"), d.x, d.y, d.z);
        glUniform3f(U(p, "uLightColor"), l.color.r * l.intensity, l.color.g * l.intensity,
                    l.color.b * l.intensity);
        glUniform3f(U(p, "uAmbientSky"), l.ambientSky.r, l.ambientSky.g, l.ambientSky.b);
        glUniform3f(U(p, "uAmbientEquator"), l.ambientEquator.r, l.ambientEquator.g, l.ambientEquator.b);
        glUniform3f(U(p, "uAmbientGround"), l.ambientGround.r, l.ambientGround.g, l.ambientGround.b);
        glUniform1i(U(p, "uShadows"), shadows ? 1 : 0);
        glUniform1i(U(p, "uSoftShadows"), l.softShadows ? 1 : 0);
        glUniform1f(U(p, "uShadowStrength"), l.shadowStrength);
        glUniform1f(U(p, "uShadowTexel"), 1.0f / kShadowMapSize);
        glUniform1i(U(p, "uFog"), l.fog ? 1 : 0);
        // The numeric values of the enum are part of the contract with the shader: 0 is linear, 1
        // exponential and anything else squared exponential.
        glUniform1i(U(p, "uFogMode"), static_cast<int>(l.fogMode));
        glUniform3f(U(p, "uFogColor"), l.fogColor.r, l.fogColor.g, l.fogColor.b);
        glUniform3f(U(p, "uFogParams"), l.fogDensity, l.fogStart, l.fogEnd);
        glUniform3f(U(p, "uCameraPos"), v.position.x, v.position.y, v.position.z);
        glUniform1i(U(p, "uTexture"), 0);
        // The two samplers have different types, and GL rejects a draw where such samplers share a
        // unit, so they get separate units even with shadows off.
        glUniform1i(U(p, "uShadowMap"), 1);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }

    void DrawTexts(const FrameDrawList& frame) {
        textVertices.clear();
        for (const WorldText& t : frame.texts) AppendWorldTextQuads(*font, t, textVertices);
        if (textVertices.empty()) return;
        glBindVertexArray(textVao);
        glBindBuffer(GL_ARRAY_BUFFER, textVbo);
        GLsizeiptr bytes = static_cast<GLsizeiptr>(textVertices.size() * sizeof(TextVertex));
        if (bytes > textCapacity) textCapacity = std::max<GLsizeiptr>(bytes, textCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, textCapacity, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, textVertices.data());
        glUseProgram(textProgram);
        glUniformMatrix4fv(U(textProgram, "uViewProj"), 1, GL_FALSE, frame.view.viewProjection.m);
        glUniform1i(U(textProgram, "uFont"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Labels are still depth-tested, so nearer opaque meshes hide them, but they write no
        // depth, so overlapping glyph quads do not cut holes in each other.
        glDepthMask(GL_FALSE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices.size()));
        glDepthMask(GL_TRUE);
        ++drawCalls;
    }
};

GlRenderer::GlRenderer() : m(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
    // If Init never ran there is no mesh program, and the destructor then makes no GL call and
    // needs no context. Otherwise the context must still be current.
    if (!m->meshProgram) return;
    for (Mesh& mesh : m->meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [id, tex] : m->textures) glDeleteTextures(1, &tex);
    glDeleteBuffers(1, &m->instanceVbo);
    glDeleteBuffers(1, &m->textVbo);
    glDeleteVertexArrays(1, &m->textVao);
    glDeleteVertexArrays(1, &m->skyVao);
    glDeleteTextures(1, &m->fontTexture);
    glDeleteTextures(1, &m->shadowTexture);
    glDeleteFramebuffers(1, &m->shadowFbo);
    for (GLuint p : {m->meshProgram, m->depthProgram, m->skyProgram, m->textProgram}) glDeleteProgram(p);
}

bool GlRenderer::Init(const Font& font) {
    m->font = &font;
    m->meshProgram = Link(kMeshVs, kMeshFs, "mesh");
    m->depthProgram = Link(kDepthVs, kDepthFs, "shadow");
    m->skyProgram = Link(kSkyVs, kSkyFs, "sky");
    m->textProgram = Link(kTextVs, kTextFs, "label");
    if (!m->meshProgram || !m->depthProgram || !m->skyProgram || !m->textProgram) return false;

    glGenBuffers(1, &m->instanceVbo);
    // The cast needs the PrimitiveType values to run from 0 to kPrimitiveCount - 1 without gaps.
    for (int i = 0; i < kPrimitiveCount; ++i) m->UploadMesh(static_cast<PrimitiveType>(i));
    // Stays without attributes: the core profile refuses to draw with no vertex array bound, even
    // when the shader reads none.
    glGenVertexArrays(1, &m->skyVao);

    glGenVertexArrays(1, &m->textVao);
    glBindVertexArray(m->textVao);
    glGenBuffers(1, &m->textVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m->textVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);

    const unsigned char* px = nullptr;
    int w = 0, h = 0;
    if (font.built()) font.CoverageTexture(&px, &w, &h);
    glGenTextures(1, &m->fontTexture);
    glBindTexture(GL_TEXTURE_2D, m->fontTexture);
    // Rows are one byte per pixel with no padding. Under the default alignment of 4, a width of 5
    // would make GL read 8 bytes per row and skew the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (px) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, px);
    } else {
        // An unbuilt font gets a single pixel of zero coverage, so the label shader discards every
        // fragment.
        const unsigned char blank = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &m->shadowTexture);
    glBindTexture(GL_TEXTURE_2D, m->shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow requires: a lookup returns the result of testing the
    // reference depth, not the stored depth, and linear filtering can blend neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m->shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m->shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m->shadowTexture, 0);
    // There is no colour attachment, so drawing and reading colour must be off or the framebuffer
    // would be incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Debug::LogWarning("render: no shadow map framebuffer on this GL; shadows are off");
        // Not an error for Init: the name 0 tells DrawScene to go on without shadows.
        glDeleteFramebuffers(1, &m->shadowFbo);
        m->shadowFbo = 0;
    }
    return true;
}

int GlRenderer::drawCalls() const {
    return m->drawCalls;
}

void GlRenderer::DrawScene(const FrameDrawList& frame, int fbWidth, int fbHeight) {
    m->drawCalls = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    // glClear obeys the scissor box and the depth mask, so both are reset to reach the whole
    // framebuffer.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a valid camera the frame stays black and drawCalls() reports 0.
    if (!frame.view.valid) return;

    // Comes before the shadow pass, which already draws from the same buffer.
    m->UploadInstances(frame);
    bool shadows = frame.lighting.shadows && m->shadowFbo != 0;
    Matrix4x4 lvp;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (shadows) lvp = m->ShadowPass(frame);

    const Rect& vp = frame.view.viewport;
    glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
               static_cast<GLsizei>(vp.height));
    // The viewport does not limit glClear, so the scissor box keeps the clears below inside the
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
              static_cast<GLsizei>(vp.height));
    // The framebuffer is already black, so Depth and Nothing show black behind the scene. Skybox
    // clears only depth because DrawSky paints each pixel of the viewport.
    switch (frame.view.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& c = frame.view.background;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            m->DrawSky(frame);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    m->SetMeshUniforms(frame, lvp, shadows);
    // The scene's coordinates are left-handed and the view flips z, so front faces wind clockwise.
    glFrontFace(GL_CW);
    // Negative means untextured, so the start value is -2: a first batch with -1 still differs and
    // sets uHasTexture.
    int boundTexture = -2;
    bool unlitSet = false, unlit = false;
    // Batches are drawn in list order with no sorting here, so the list must put opaque ones
    // before transparent ones for blending to come out right.
    for (const ::DrawBatch& b : frame.batches) {
        if (b.transparent) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces still test depth but do not write it, or a near one would hide
            // whatever is drawn behind it afterwards.
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        if (!unlitSet || unlit != b.unlit) {
            glUniform1i(m->U(m->meshProgram, "uUnlit"), b.unlit ? 1 : 0);
            unlit = b.unlit;
            unlitSet = true;
        }
        if (b.texture != boundTexture) {
            glUniform1i(m->U(m->meshProgram, "uHasTexture"), b.texture >= 0 ? 1 : 0);
            if (b.texture >= 0) glBindTexture(GL_TEXTURE_2D, m->Texture(frame, b.texture));
            boundTexture = b.texture;
        }
        m->DrawBatch(b);
    }
    // A transparent batch may have come last with depth writes off.
    glDepthMask(GL_TRUE);
    m->DrawTexts(frame);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    glUseProgram(0);
}

bool GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first, so the rows are copied in reverse: with height 3, output
    // row 0 comes from raw row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&raw[static_cast<size_t>(height - 1 - y) * row], row,
                    &rgba[static_cast<size_t>(y) * row]);
    // Blending can also change the framebuffer's alpha, so it is forced to opaque to keep the
    // returned image from showing holes.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}
