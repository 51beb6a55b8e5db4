/*
 * Draws one frame from the live components in RenderRegistry. Render clears the screen, sorts a
 * copy of the camera list and runs RenderCamera on each entry. A camera pass clears its target,
 * collects and sorts the visible mesh parts, uploads their instance data in one go, then draws
 * opaque parts, blob shadows, transparent parts and particles in that order. The draw lists, the
 * billboard vertices, viewProj and lodPixelsPerUnit live in Impl and are overwritten by each pass,
 * so passes cannot overlap. Initialize must succeed, with a GL context current, before Render does
 * anything.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/GpuContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {

namespace {

// Below this the sky is the plain full-screen gradient.
constexpr float kNoHorizon = -1000.0f;

// Where the horizon line crosses the middle of the picture, as a screen height (0 bottom, 1 top): the
// projection of a far point straight ahead at eye level. Far outside [0, 1] when the camera looks
// almost straight up or down.
float HorizonHeight(const Camera& camera, int width, int height) {
    const Vector3 forward = camera.transform().forward();
    const Vector3 level(forward.x, 0.0f, forward.z);
    // Looking straight up or down leaves no level direction to normalize. The horizon is then
    // reported far above the screen (100) when looking down and far below it (-100) when looking
    // up; both stay clear of kNoHorizon.
    if (glm::length(level) < 1e-3f)
        return forward.y < 0.0f ? 100.0f : -100.0f;
    // Only y and w of the projected point are used, and the near and far planes affect neither, so
    // fixed planes serve for any camera.
    const Matrix4 projection =
        glm::perspective(camera.fieldOfView * math::kDeg2Rad,
                         static_cast<float>(width) / static_cast<float>(height), 0.3f, 1000.0f);
    const Vector3 far = camera.transform().position() + glm::normalize(level) * 500.0f;
    const glm::vec4 clip = projection * camera.worldToCameraMatrix() * glm::vec4(far, 1.0f);
    if (clip.w <= 1e-6f)
        return forward.y < 0.0f ? 100.0f : -100.0f;
    // Maps -1..1 to 0..1. A level camera gives 0.5; with a 60 degree field of view, pitching down
    // by 30 degrees moves the horizon to 1, the top edge.
    return clip.y / clip.w * 0.5f + 0.5f;
}

// One interleaved vertex as stored in a mesh's vertex buffer. Upload fills it and describes it to
// GL through offsetof, so a new field also needs an attribute there.
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    uint8_t color[4];
};

// Per-instance data, one entry for each DrawItem. It feeds attribute locations 4 to 11: three
// matrix rows, three normal rows, the colour and the parameters.
struct GpuInstance {
    Vector4 rows[3];
    Vector3 normals[3];
    Vector4 color;
    Vector4 params;
};

// Corner of a camera-facing or ground quad. Blob shadows and particles share this layout, the
// vertex buffer and the shader program.
struct BillboardVertex {
    Vector3 position;
    Vector2 uv;
    uint8_t color[4];
};

// Locations 0 to 3 belong to the mesh vertex. Rows take 4 to 6 and normals 7 to 9; Upload enables
// the whole span in one loop, so the numbers must stay contiguous and agree with the mesh vertex
// shader.
constexpr GLuint kInstanceRow = 4;
constexpr GLuint kInstanceNormal = 7;
constexpr GLuint kInstanceColor = 10;
constexpr GLuint kInstanceParams = 11;

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes));
}

// Clamps first, then rounds to nearest: 0.5 becomes 128, and 2.0 becomes 255 instead of wrapping.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

float Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<float, std::milli>(to - from).count();
}

// For floats that are not negative, these bits compare as integers in the same order as the
// values, which the transparent sort key depends on. The memcpy avoids an illegal pointer cast.
uint32_t FloatBits(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

// One sub-mesh to draw for the current camera. The pointers are borrowed from the mesh, the
// material and the renderer, so an item is good only until the lists are refilled for the next
// camera. `order` breaks ties between equal keys.
struct DrawItem {
    uint64_t key;
    uint32_t order;
    const Mesh* mesh;
    uint32_t subMesh;
    const Material* material;
    const MeshRenderer::InstanceCache* cache;
};

// One particle system's slice of the shared billboard array, counted in quads. Slices are sorted
// by distance while the vertices stay where they are.
struct ParticleDraw {
    float distance;
    size_t order;
    size_t firstQuad;
    size_t quadCount;
    ParticleBlend blend;
    ParticleSprite sprite;
    const Texture2D* texture;
};

// Planes of the view frustum from a view-projection matrix; a point p is inside when
// dot(plane.xyz, p) + plane.w >= 0 for all six.
struct Frustum {
    Vector4 planes[6];

    // After the transpose, t[i] is row i of the matrix. Clip space keeps -w <= x <= w, so row 3
    // plus row 0 is the left plane and row 3 minus row 0 the right one; y and z follow the same
    // pattern.
    explicit Frustum(const Matrix4& m) {
        Matrix4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        // Dividing the whole plane by the length of its normal turns the dot product into a
        // distance in world units, which SphereVisible can compare with a radius.
        for (Vector4& p : planes)
            p /= glm::length(Vector3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // units outside still passes. A sphere near a frustum corner can pass without being on screen,
    // which costs a draw but never hides an object.
    bool SphereVisible(const Vector3& c, float r) const {
        for (const Vector4& p : planes)
            if (glm::dot(Vector3(p), c) + p.w < -r)
                return false;
        return true;
    }
};

} // namespace

// The GL objects, cached uniform locations and reusable scratch arrays behind Renderer. The
// vectors are cleared or overwritten rather than freed, so a steady scene soon stops allocating.
struct Renderer::Impl {
    bool initialized = false;
    ShaderProgram meshProgram;
    ShaderProgram skyProgram;
    ShaderProgram billboardProgram;

    // Uniform locations of the mesh program. Initialize fills this struct by position, so the
    // order of the names here and of the lookups there must change together.
    struct {
        int viewProj, cameraPos, lightDir, lightColor, ambient, lit, shadowColor, rimColor, rimStrength,
            rimPower, specular, glossiness, dirtColor, emission, fog, fogColor, mainTex;
    } mu{};
    struct {
        int top, middle, bottom, middlePos, horizon;
    } su{};
    struct {
        int viewProj, sprite, texture;
    } bu{};

    GLuint instanceBuffer = 0;
    // Size of the instance buffer in bytes.
    size_t instanceCapacity = 0;
    GLuint emptyVao = 0;
    GLuint billboardVao = 0;
    GLuint billboardBuffer = 0;
    GLuint billboardIndices = 0;
    size_t billboardCapacity = 0; // vertices
    // How many quads the index buffer already covers; 0 makes the next UploadBillboards fill it.
    size_t billboardIndexQuads = 0;
    // Stand-by texture for materials without a usable one, so the mesh shader can sample in every
    // case.
    Texture2D white;

    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<GpuInstance> instances;
    std::vector<BillboardVertex> billboard;
    std::vector<ParticleDraw> particleDraws;
    std::vector<GpuVertex> vertexScratch;
    std::vector<Camera*> cameras;
    // Set by RenderCamera and read again by the blob shadow and particle passes of the same
    // camera.
    Matrix4 viewProj{1.0f};
    // Pixels per world unit at distance 1 for the camera being drawn (levels of detail).
    float lodPixelsPerUnit = 1.0f;
    RenderStats stats;

    // Ids of the per-batch values, resolved once.
    int idShadowColor = Material::PropertyToId("_ShadowColor");
    int idRimColor = Material::PropertyToId("_RimColor");
    int idRimStrength = Material::PropertyToId("_RimStrength");
    int idRimPower = Material::PropertyToId("_RimPower");
    int idSpecular = Material::PropertyToId("_Specular");
    int idGlossiness = Material::PropertyToId("_Glossiness");
    int idDirtColor = Material::PropertyToId("_DirtColor");
    int idEmission = Material::PropertyToId("_Emission");
    int idCull = Material::PropertyToId("_Cull");
    int idLit = Material::PropertyToId("_Lit");
    int idSky1 = Material::PropertyToId("_SkyColor1");
    int idSky2 = Material::PropertyToId("_SkyColor2");
    int idSky3 = Material::PropertyToId("_SkyColor3");
    int idSkyMiddle = Material::PropertyToId("_SkyMiddle");

    bool Initialize(std::string& error);
    void Shutdown();
    void Render(int width, int height);
    void RenderCamera(Camera& camera, int screenWidth, int screenHeight);
    // `horizon`: screen height (0 bottom, 1 top) of the horizon line the gradient starts from, or
    // below kNoHorizon for the plain full-screen gradient.
    void DrawSky(const Material& sky, float horizon = kNoHorizon);
    bool Upload(const Mesh& mesh);
    void ApplyMaterial(const Material& material);
    void DrawInstances(const Mesh& mesh, const SubMesh& subMesh, size_t first, size_t count);
    void CollectRenderers(const Camera& camera, const Frustum& frustum, const Vector3& eye,
                          const Vector3& forward);
    void DrawMeshItems(const std::vector<DrawItem>& items, size_t instanceBase);
    void DrawBlobShadows(const Camera& camera);
    void DrawParticles(const Camera& camera, const Matrix4& view, const Vector3& eye);
    void UploadBillboards();
    void DrawBillboardRange(size_t firstQuad, size_t quadCount);
    void PushQuad(const Vector3& center, const Vector3& axisU, const Vector3& axisV, const Color& color);
};

// ---------------------------------------------------------------- setup

bool Renderer::Impl::Initialize(std::string& error) {
    // GPU objects remember the context generation they belong to; adopt a context nobody announced.
    if (GpuContext::Generation() == 0)
        GpuContext::OnCreated();
    // Stops at the first program that fails. `initialized` then stays false, and Render and
    // Shutdown return without touching GL.
    if (!meshProgram.Create("mesh", shaders::kMeshVertex, shaders::kMeshFragment) ||
        !skyProgram.Create("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !billboardProgram.Create("billboard", shaders::kBillboardVertex, shaders::kBillboardFragment)) {
        error = "the 3D shaders do not compile or link (see the log)";
        return false;
    }
    const ShaderProgram& m = meshProgram;
    // Positional: each lookup must sit in the same place as its member in the struct.
    mu = {
        m.UniformLocation("uViewProj"),    m.UniformLocation("uCameraPos"), m.UniformLocation("uLightDir"),
        m.UniformLocation("uLightColor"),  m.UniformLocation("uAmbient"),   m.UniformLocation("uLit"),
        m.UniformLocation("uShadowColor"), m.UniformLocation("uRimColor"),  m.UniformLocation("uRimStrength"),
        m.UniformLocation("uRimPower"),    m.UniformLocation("uSpecular"),  m.UniformLocation("uGlossiness"),
        m.UniformLocation("uDirtColor"),   m.UniformLocation("uEmission"),  m.UniformLocation("uFog"),
        m.UniformLocation("uFogColor"),    m.UniformLocation("uMainTex")};
    su = {skyProgram.UniformLocation("uTop"), skyProgram.UniformLocation("uMiddle"),
          skyProgram.UniformLocation("uBottom"), skyProgram.UniformLocation("uMiddlePos"),
          skyProgram.UniformLocation("uHorizon")};
    bu = {billboardProgram.UniformLocation("uViewProj"), billboardProgram.UniformLocation("uSprite"),
          billboardProgram.UniformLocation("uTexture")};

    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    white.Create(1, 1, TextureFormat::RGBA8, whitePixel, false, false);

    glGenBuffers(1, &instanceBuffer);
    // The sky triangle has no vertex attributes, but a core profile context still refuses to draw
    // without a vertex array bound.
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &billboardVao);
    glGenBuffers(1, &billboardBuffer);
    glGenBuffers(1, &billboardIndices);
    // The vertex array remembers each attribute's source buffer and the element buffer, so this
    // setup is needed once. The element buffer must be bound while the vertex array is, and the
    // vertex array is unbound last so that later bindings do not change it.
    glBindVertexArray(billboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          Offset(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          Offset(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE makes the shader see the bytes 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BillboardVertex),
                          Offset(offsetof(BillboardVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIndices);
    glBindVertexArray(0);

    opaque.reserve(4096);
    transparent.reserve(256);
    instances.reserve(4096);
    initialized = true;
    return true;
}

void Renderer::Impl::Shutdown() {
    // Makes a second call, or one after a failed Initialize, do nothing.
    if (!initialized)
        return;
    meshProgram.Release();
    skyProgram.Release();
    billboardProgram.Release();
    white.Release();
    GLuint buffers[] = {instanceBuffer, billboardBuffer, billboardIndices};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {emptyVao, billboardVao};
    glDeleteVertexArrays(2, arrays);
    instanceBuffer = billboardBuffer = billboardIndices = emptyVao = billboardVao = 0;
    // The sizes must be forgotten with the buffers. If billboardIndexQuads kept its value, a later
    // Initialize would make an empty index buffer that UploadBillboards believes is filled.
    instanceCapacity = billboardCapacity = billboardIndexQuads = 0;
    initialized = false;
}

// ---------------------------------------------------------------- meshes

bool Renderer::Impl::Upload(const Mesh& mesh) {
    // Brings the mesh's GL copy up to date and returns true when it can be drawn. The early exit
    // needs all three: buffers exist, they hold the current version, and their context is still
    // alive. A mesh without positions or indices gives false and is skipped by the caller.
    Mesh::GpuBuffers& g = mesh.gpu();
    if (g.vao && g.uploadedVersion == mesh.version() && GpuContext::IsAlive(g.generation))
        return true;
    if (mesh.positions().empty() || mesh.indices().empty())
        return false;
    if (g.vao && !GpuContext::IsAlive(g.generation))
        g = Mesh::GpuBuffers{}; // names from a context that is gone

    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        g.generation = GpuContext::Generation();
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              Offset(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              Offset(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), Offset(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                              Offset(offsetof(GpuVertex, color)));
        // A divisor of 1 advances these once per instance instead of once per vertex. Their
        // pointers are left to DrawInstances, because the offset differs for each batch.
        for (GLuint a = kInstanceRow; a <= kInstanceParams; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // This binding is stored in the vertex array, so in both branches the index upload further
        // down reaches this mesh's own buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    } else {
        glBindVertexArray(g.vao);
    }

    const auto& positions = mesh.positions();
    const auto& normals = mesh.normals();
    const auto& uvs = mesh.uvs();
    const auto& colors = mesh.colors();
    size_t count = positions.size();
    vertexScratch.resize(count);
    for (size_t i = 0; i < count; ++i) {
        GpuVertex& v = vertexScratch[i];
        std::memcpy(v.position, &positions[i], sizeof(v.position));
        // Normals, texture coordinates and colours may be shorter than the positions. The missing
        // entries become an upward normal, (0, 0) and a default Color.
        Vector3 n = i < normals.size() ? normals[i] : Vector3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof(v.normal));
        Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0.0f);
        std::memcpy(v.uv, &uv, sizeof(v.uv));
        Color c = i < colors.size() ? colors[i] : Color();
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
    GLenum usage = mesh.isReadOnly() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(count * sizeof(GpuVertex));
    // Storage grows but does not shrink: after 100 vertices, a version with 80 overwrites the
    // front of the same buffer. The vertex array stays valid either way, since the buffer keeps
    // its name.
    if (count > g.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertexScratch.data(), usage);
        g.vertexCapacity = count;
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertexScratch.data());
    }
    const auto& indices = mesh.indices();
    GLsizeiptr indexBytes = static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t));
    if (indices.size() > g.indexCapacity) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(), usage);
        g.indexCapacity = indices.size();
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
    }
    // Recorded after the data is sent, so later calls return early until the mesh's version
    // changes.
    g.uploadedVersion = mesh.version();
    return true;
}

// Sets every uniform and the culling switch that DrawMeshItems varies between batches. Nothing may
// be left out for a material that "does not use it", or the value of the previous material would
// show through.
void Renderer::Impl::ApplyMaterial(const Material& m) {
    auto color3 = [&](int location, int id) {
        Color c = m.GetColor(id);
        glUniform3f(location, c.r, c.g, c.b);
    };
    // Unlit materials force 0, Transparent ones decide through `_Lit`, and the other kinds are
    // fully lit.
    float lit = 1.0f;
    if (m.shaderKind() == ShaderKind::Unlit)
        lit = 0.0f;
    else if (m.shaderKind() == ShaderKind::Transparent)
        lit = m.GetFloat(idLit);
    glUniform1f(mu.lit, lit);
    color3(mu.shadowColor, idShadowColor);
    color3(mu.rimColor, idRimColor);
    glUniform1f(mu.rimStrength, m.GetFloat(idRimStrength));
    glUniform1f(mu.rimPower, m.GetFloat(idRimPower));
    glUniform1f(mu.specular, m.GetFloat(idSpecular));
    glUniform1f(mu.glossiness, m.GetFloat(idGlossiness));
    color3(mu.dirtColor, idDirtColor);
    glUniform1f(mu.emission, m.GetFloat(idEmission));
    std::shared_ptr<Texture2D> texture = m.GetTexture("_MainTex");
    if (texture && texture->IsValid())
        texture->Bind(0);
    else
        white.Bind(0);
    // The float property acts as a switch: above 0.5 back faces are dropped, otherwise both sides
    // are drawn.
    if (m.GetFloat(idCull) > 0.5f)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void Renderer::Impl::DrawInstances(const Mesh& mesh, const SubMesh& subMesh, size_t first, size_t count) {
    glBindVertexArray(mesh.gpu().vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizei stride = sizeof(GpuInstance);
    // glDrawElementsInstanced starts at instance 0, so the attributes are pointed at the batch's
    // own first instance instead. For first = 10 they begin ten strides into the buffer.
    size_t base = first * sizeof(GpuInstance);
    for (GLuint r = 0; r < 3; ++r) {
        glVertexAttribPointer(kInstanceRow + r, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GpuInstance, rows) + r * sizeof(Vector4)));
        glVertexAttribPointer(kInstanceNormal + r, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(GpuInstance, normals) + r * sizeof(Vector3)));
    }
    glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(GpuInstance, color)));
    glVertexAttribPointer(kInstanceParams, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(GpuInstance, params)));
    // indexStart counts indices while GL wants bytes: a sub-mesh that starts at index 300 begins
    // at byte 1200.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(subMesh.indexCount), GL_UNSIGNED_INT,
                            Offset(subMesh.indexStart * sizeof(uint32_t)), static_cast<GLsizei>(count));
    stats.drawCalls++;
    stats.batches++;
    stats.instances += static_cast<int>(count);
    // A sub-mesh with 36 indices drawn 5 times adds 12 * 5 = 60 triangles.
    stats.triangles += static_cast<int>(subMesh.indexCount / 3 * count);
}

// ---------------------------------------------------------------- frame

void Renderer::Impl::Render(int width, int height) {
    auto start = std::chrono::steady_clock::now();
    // Cleared before the early return, so a skipped frame does not show the numbers of the one
    // before.
    stats = RenderStats{};
    if (!initialized || width <= 0 || height <= 0)
        return;

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, the colour mask and the scissor box. State left by earlier
    // drawing could otherwise keep parts of the old frame.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    Color clear = RenderSettings::skybox()->GetColor(idSky3);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Sorting works on a copy, so the registry's own list keeps its order.
    cameras.assign(RenderRegistry::Get().cameras().items().begin(),
                   RenderRegistry::Get().cameras().items().end());
    // Insertion sort: a handful of cameras, stable, and no temporary buffer.
    auto before = [](const Camera* a, const Camera* b) {
        // Cameras that draw into a texture go first, so a screen camera that shows the texture
        // sees this frame's picture. Within each group a lower depth is drawn earlier.
        bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture)
            return aTexture;
        return a->depth < b->depth;
    };
    // Each camera moves left only while it is strictly before its neighbour, so equal ones keep
    // their order. Depths 2, 0, 1 become 0, 2, 1 and then 0, 1, 2.
    for (size_t i = 1; i < cameras.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras[j], cameras[j - 1]); --j)
            std::swap(cameras[j], cameras[j - 1]);
    bool anyScreenCamera =
        std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) { return !c->targetTexture; });
    // With no camera on the screen there is still a sky behind the interface. Framebuffer 0 is
    // bound at this point.
    if (!anyScreenCamera)
        DrawSky(*RenderSettings::skybox());

    for (Camera* camera : cameras)
        RenderCamera(*camera, width, height);

    // Leave a plain state for whoever draws next (the interface).
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // Time spent on the CPU issuing the frame; the GPU may still be working on it.
    stats.cpuMilliseconds = Milliseconds(start, std::chrono::steady_clock::now());
}

void Renderer::Impl::DrawSky(const Material& sky, float horizon) {
    // Ignoring and not writing depth keeps the sky behind whatever is drawn afterwards. Callers
    // must switch the depth test back on themselves, as RenderCamera does before its meshes.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyProgram.Use();
    auto set = [&](int location, int id) {
        Color c = sky.GetColor(id);
        glUniform4f(location, c.r, c.g, c.b, c.a);
    };
    set(su.top, idSky1);
    set(su.middle, idSky2);
    set(su.bottom, idSky3);
    glUniform1f(su.middlePos, sky.GetFloat(idSkyMiddle));
    glUniform1f(su.horizon, horizon);
    glBindVertexArray(emptyVao);
    // Three vertices without any attribute data: the vertex shader has to work out their positions
    // from the vertex number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    stats.triangles++;
    glDepthMask(GL_TRUE);
}

void Renderer::Impl::RenderCamera(Camera& camera, int screenWidth, int screenHeight) {
    int width = screenWidth, height = screenHeight;
    if (camera.targetTexture) {
        // A target that cannot be built skips the whole camera, which then is not counted in the
        // stats. The bind has to come after this call, because creating the target leaves
        // framebuffer 0 bound.
        if (!camera.targetTexture->EnsureCreated())
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, camera.targetTexture->framebuffer());
        width = camera.targetTexture->width();
        height = camera.targetTexture->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    stats.cameras++;

    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
    case CameraClearFlags::Sky:
        // Only depth needs clearing, as the sky paints over the old colours.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(camera.skyMaterial ? *camera.skyMaterial : *RenderSettings::skybox(),
                RenderSettings::skyFollowsHorizon() ? HorizonHeight(camera, width, height) : kNoHorizon);
        break;
    case CameraClearFlags::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                     camera.backgroundColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::DepthOnly:
        // Keeps the colours already there, so this camera draws on top of an earlier one without
        // being hidden by its depth.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::Nothing:
        // Depth is kept too, so this camera's objects can be hidden by what was drawn before.
        break;
    }

    // The projection follows the framebuffer actually drawn into.
    float nearPlane = std::max(camera.nearClipPlane, 1e-4f);
    // Keeps the near plane above zero and the far plane beyond it, as the projection divides by
    // their difference. Near 0.3 with far 0.1 gives a far plane of 0.301.
    float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    Matrix4 projection =
        glm::perspective(camera.fieldOfView * math::kDeg2Rad,
                         static_cast<float>(width) / static_cast<float>(height), nearPlane, farPlane);
    Matrix4 view = camera.worldToCameraMatrix();
    viewProj = projection * view;
    Vector3 eye = camera.transform().position();
    Vector3 forward = camera.transform().forward();
    Frustum frustum(viewProj);
    // Half the picture height divided by the tangent of half the view angle. At 1080 pixels and 60
    // degrees this is about 935, so an object 1 unit tall covers roughly 94 pixels at distance 10.
    lodPixelsPerUnit =
        0.5f * static_cast<float>(height) / std::tan(0.5f * camera.fieldOfView * math::kDeg2Rad);

    auto prepareStart = std::chrono::steady_clock::now();
    CollectRenderers(camera, frustum, eye, forward);

    // One instance buffer for the whole camera: opaque items first, then transparent ones.
    instances.clear();
    // Instance n must describe item n of the sorted lists, because DrawMeshItems finds its data by
    // position alone. The lists therefore must not be sorted or changed after this.
    auto pushInstances = [&](const std::vector<DrawItem>& items) {
        for (const DrawItem& item : items) {
            GpuInstance inst;
            for (int r = 0; r < 3; ++r) {
                inst.rows[r] = item.cache->modelRows[r];
                inst.normals[r] = item.cache->normalRows[r];
            }
            // Colour and the clean value travel with each instance, so materials merged into one
            // draw can still differ in them.
            inst.color = item.material->instanceColor();
            inst.params = Vector4(item.material->instanceClean(), 0, 0, 0);
            instances.push_back(inst);
        }
    };
    pushInstances(opaque);
    pushInstances(transparent);
    stats.prepareMilliseconds += Milliseconds(prepareStart, std::chrono::steady_clock::now());
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        size_t bytes = instances.size() * sizeof(GpuInstance);
        if (bytes > instanceCapacity) {
            // At least doubles on growth, so a slowly growing scene does not enlarge the buffer
            // each frame: from 1000 bytes, a need for 1200 allocates 2000.
            instanceCapacity = std::max(bytes, instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        } else {
            // Orphan the old storage so the driver need not wait for last frame's draws.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }

    Light* light = Light::main();
    // The shader gets the direction towards the light, hence the minus sign. Without a live light,
    // a fixed white one from above is used, with the ambient colour from RenderSettings.
    Vector3 toLight = light ? -light->direction() : glm::normalize(Vector3(-0.35f, 0.85f, 0.4f));
    Color lightColor = light ? light->color : Color(1, 1, 1);
    float intensity = light ? light->intensity : 1.0f;
    Color ambient = light ? light->ambientColor : RenderSettings::ambientLight();

    // These values hold for the whole camera. A program keeps its uniforms while another is in
    // use, so switching back after the blob shadows needs no second upload.
    meshProgram.Use();
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3f(mu.cameraPos, eye.x, eye.y, eye.z);
    glUniform3f(mu.lightDir, toLight.x, toLight.y, toLight.z);
    glUniform3f(mu.lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
    glUniform3f(mu.ambient, ambient.r, ambient.g, ambient.b);
    Color fogColor = RenderSettings::fogColor();
    // Packed as on/off flag, start, end and an unused fourth value.
    glUniform4f(mu.fog, RenderSettings::fog() ? 1.0f : 0.0f, RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance(), 0.0f);
    glUniform3f(mu.fogColor, fogColor.r, fogColor.g, fogColor.b);
    glUniform1i(mu.mainTex, 0);

    // Set in full, because DrawSky has just turned the depth test off and an earlier pass may have
    // left other state.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    DrawMeshItems(opaque, 0);

    // Runs after the opaque meshes, so the ground's depth is there to test against, and before the
    // transparent ones, so those blend over the shadows.
    DrawBlobShadows(camera);

    glEnable(GL_BLEND);
    // Colour mixes by source alpha, but the alpha channel uses a factor of one so that coverage
    // adds up correctly in a render texture: alpha 0.5 over an empty pixel stores 0.5, where the
    // colour factors would store 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent parts test depth but do not write it, so one cannot cut a hole into another.
    // Their back-to-front order does the work instead.
    glDepthMask(GL_FALSE);
    meshProgram.Use();
    // Transparent instances were pushed behind the opaque ones, so their data starts at
    // opaque.size().
    DrawMeshItems(transparent, opaque.size());

    DrawParticles(camera, view, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::Impl::CollectRenderers(const Camera& camera, const Frustum& frustum, const Vector3& eye,
                                      const Vector3& forward) {
    // Fills both lists for one camera. Cheap tests come first: layer, mesh, then bounds, so a
    // culled mesh is not uploaded.
    opaque.clear();
    transparent.clear();
    for (MeshRenderer* renderer : RenderRegistry::Get().meshRenderers().items()) {
        // Layer n is bit n of the mask, so layer 3 tests the value 8. The `& 31` keeps the shift
        // within the 32 bits.
        if (!(camera.cullingMask & (1u << static_cast<unsigned>(renderer->layer() & 31))))
            continue;
        renderer->SelectLod(eye, lodPixelsPerUnit);
        const Mesh* mesh = renderer->renderMesh();
        if (!mesh || mesh->indices().empty())
            continue;
        const MeshRenderer::InstanceCache& cache = renderer->UpdateInstanceCache();
        if (!frustum.SphereVisible(cache.center, cache.radius)) {
            stats.culled++;
            continue;
        }
        if (!Upload(*mesh))
            continue;
        const auto& materials = renderer->sharedMaterials();
        // A sub-mesh needs a material at the same index: three sub-meshes with two materials draw
        // two, and surplus materials are ignored.
        size_t subMeshes = std::min(mesh->subMeshCount(), materials.size());
        for (size_t s = 0; s < subMeshes; ++s) {
            const Material* material = materials[s].get();
            if (!material || mesh->subMesh(s).indexCount == 0 || material->shaderKind() == ShaderKind::Sky)
                continue;
            // Limited to 16 bits, or a large queue would overflow out of the top of the opaque
            // key.
            uint64_t queue = static_cast<uint64_t>(std::clamp(material->renderQueue(), 0, 0xFFFF));
            // The key is filled in below. `order` counts across both lists, so no two items of a
            // camera share one.
            DrawItem item{0,        static_cast<uint32_t>(opaque.size() + transparent.size()),
                          mesh,     static_cast<uint32_t>(s),
                          material, &cache};
            if (material->IsTransparent()) {
                // Farther first: invert the (positive) distance's bits so larger sorts earlier.
                float distance = std::max(glm::dot(cache.center - eye, forward), 0.0f);
                // The queue decides first, then the distance. Distances 5 and 10 have the bits
                // 0x40A00000 and 0x41200000; inverted they are 0xBF5FFFFF and 0xBEDFFFFF, so the
                // one at 10 sorts first.
                item.key = (queue << 32) | static_cast<uint64_t>(~FloatBits(distance));
                transparent.push_back(item);
            } else {
                // From the top: 16 bits of queue, 24 of batch hash, 20 of mesh id and 4 of
                // sub-mesh, which brings items that can share a draw next to each other. The
                // shortened fields may collide, but that can only split batches, since
                // DrawMeshItems compares the real mesh, sub-mesh and material.
                item.key = (queue << 48) | ((material->batchHash() & 0xFFFFFFull) << 24) |
                           ((mesh->id() & 0xFFFFFull) << 4) | (s & 0xFu);
                opaque.push_back(item);
            }
        }
    }
    // The order of collection breaks ties, so equal keys keep a stable order without a stable sort's buffer.
    auto byKey = [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    };
    std::sort(opaque.begin(), opaque.end(), byKey);
    std::sort(transparent.begin(), transparent.end(), byKey);
}

// Turns runs of matching neighbours into instanced draws. Only adjacent items are merged, so the
// sorted order, and with it the back-to-front order of transparent parts, is kept.
void Renderer::Impl::DrawMeshItems(const std::vector<DrawItem>& items, size_t instanceBase) {
    const Material* applied = nullptr;
    size_t i = 0;
    while (i < items.size()) {
        const DrawItem& first = items[i];
        size_t j = i + 1;
        // Items i to j - 1 form the batch: if items 0 to 2 match and item 3 uses another mesh, the
        // first draw has 3 instances and the next begins at 3.
        while (j < items.size() && items[j].mesh == first.mesh && items[j].subMesh == first.subMesh &&
               (items[j].material == first.material || items[j].material->SameBatchState(*first.material)))
            ++j;
        // `applied` starts out null, so the first batch of each call sets its material even if the
        // previous pass ended with the same one; other passes change the texture and culling in
        // between.
        if (!applied || (applied != first.material && !applied->SameBatchState(*first.material))) {
            ApplyMaterial(*first.material);
            applied = first.material;
        }
        DrawInstances(*first.mesh, first.mesh->subMesh(first.subMesh), instanceBase + i, j - i);
        i = j;
    }
}

// ---------------------------------------------------------------- billboards

void Renderer::Impl::PushQuad(const Vector3& center, const Vector3& axisU, const Vector3& axisV,
                              const Color& color) {
    // axisU and axisV are half extents, so the quad is twice as long as each. Corners run around
    // the outline from (-U, -V), an order the index pattern in UploadBillboards depends on.
    uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    const Vector3 corners[4] = {center - axisU - axisV, center + axisU - axisV, center + axisU + axisV,
                                center - axisU + axisV};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
        BillboardVertex v;
        v.position = corners[k];
        v.uv = uvs[k];
        std::memcpy(v.color, c, 4);
        billboard.push_back(v);
    }
}

void Renderer::Impl::UploadBillboards() {
    size_t quads = billboard.size() / 4;
    glBindVertexArray(billboardVao);
    // The indices depend only on the quad number, so they are rebuilt only when more quads are
    // needed than before. Growth at least doubles and starts at 256 quads.
    if (quads > billboardIndexQuads) {
        size_t capacity = std::max<size_t>(quads, std::max<size_t>(billboardIndexQuads * 2, 256));
        std::vector<uint32_t> indices;
        indices.reserve(capacity * 6);
        for (uint32_t q = 0; q < capacity; ++q) {
            uint32_t b = q * 4;
            // Two triangles per quad sharing the diagonal from corner 0 to corner 2: quad 1
            // becomes 4, 5, 6 and 4, 6, 7.
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, billboardIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        billboardIndexQuads = capacity;
    }
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer);
    size_t bytes = billboard.size() * sizeof(BillboardVertex);
    // Counted in bytes; it keeps the largest size needed so far.
    billboardCapacity = std::max(billboardCapacity, bytes);
    // New storage on each upload. Shadows and particles of one camera use the same buffer, and the
    // shadow draw already issued keeps its old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(billboardCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), billboard.data());
}

void Renderer::Impl::DrawBillboardRange(size_t firstQuad, size_t quadCount) {
    // Needs the vertex array that UploadBillboards left bound. Quad 10 starts at index 60, which
    // is byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_INT,
                   Offset(firstQuad * 6 * sizeof(uint32_t)));
    stats.drawCalls++;
    stats.triangles += static_cast<int>(quadCount * 2);
}

void Renderer::Impl::DrawBlobShadows(const Camera& camera) {
    // The billboard array is shared with DrawParticles, so each of the two starts by emptying it
    // and must upload and draw before the other runs.
    billboard.clear();
    for (BlobShadow* shadow : RenderRegistry::Get().blobShadows().items()) {
        if (!(camera.cullingMask & (1u << static_cast<unsigned>(shadow->gameObject().layer() & 31))))
            continue;
        Vector3 center;
        float radius, alpha;
        // False means there is no disc to draw for this shadow; otherwise the call fills in
        // centre, radius and alpha.
        if (!shadow->GroundDisc(center, radius, alpha))
            continue;
        Color c = shadow->color;
        c.a *= alpha;
        // A flat quad lying in the XZ plane, with a radius of 0.5 covering 1 by 1 units. The small
        // lift, with the polygon offset below, keeps it from flickering against the ground.
        PushQuad(center + Vector3(0, 0.004f, 0), Vector3(radius, 0, 0), Vector3(0, 0, -radius), c);
        stats.blobShadows++;
    }
    if (billboard.empty())
        return;
    UploadBillboards();
    billboardProgram.Use();
    glUniformMatrix4fv(bu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Overlapping shadows blend with each other, and nothing drawn later is hidden by them.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the quads towards the viewer in depth only, so they win against the
    // ground they lie on.
    glPolygonOffset(-1.0f, -4.0f);
    glUniform1i(bu.sprite, 5);
    DrawBillboardRange(0, billboard.size() / 4);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    meshProgram.Use();
}

void Renderer::Impl::DrawParticles(const Camera& camera, const Matrix4& view, const Vector3& eye) {
    billboard.clear();
    particleDraws.clear();
    // Screen axes in world space: the view matrix's first two rows.
    Vector3 right(view[0][0], view[1][0], view[2][0]);
    // glm indexes the column first, so a fixed second index walks along a row.
    Vector3 up(view[0][1], view[1][1], view[2][1]);
    for (ParticleSystem* system : RenderRegistry::Get().particleSystems().items()) {
        if (system->particleCount() == 0 ||
            !(camera.cullingMask & (1u << static_cast<unsigned>(system->gameObject().layer() & 31))))
            continue;
        const Transform& t = system->transform();
        const Matrix4& world = t.localToWorldMatrix();
        bool local = system->particlesAreLocal();
        Vector3 scale = t.lossyScale();
        // Local particles grow with their object, but a quad takes a single factor: the largest
        // axis is used, so a scale of (1, -3, 2) gives 3. World-space particles ignore the scale.
        float sizeScale = local ? std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)}) : 1.0f;
        // firstQuad is the number of quads pushed so far. The count stays 0 until the loop is
        // done, because faded particles are left out.
        ParticleDraw draw{glm::length(t.position() - eye),
                          particleDraws.size(),
                          billboard.size() / 4,
                          0,
                          system->blend,
                          system->sprite,
                          system->texture.get()};
        for (const Particle& p : system->particles()) {
            // Age as a fraction of the lifetime, which drives both the colour and the size blend.
            float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            Color tint = Color::Lerp(system->colorStart, system->colorEnd, life);
            Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
            // Practically invisible particles would only cost fill rate.
            if (c.a <= 0.002f)
                continue;
            // Half the edge length, as PushQuad expects. Size 2 shrinking from 1 to 0 at a quarter
            // of its life gives 0.5 * 2 * 0.75 = 0.75.
            float half = 0.5f * p.size * sizeScale *
                         (system->sizeStart + (system->sizeEnd - system->sizeStart) * life);
            Vector3 center = local ? Vector3(world * Vector4(p.position, 1.0f)) : p.position;
            float angle = p.rotation * math::kDeg2Rad;
            float cs = std::cos(angle), sn = std::sin(angle);
            // Turns the two screen axes by the particle's angle: at 90 degrees u becomes up and v
            // becomes minus right, so the quad stays square and keeps facing the camera.
            Vector3 u = (right * cs + up * sn) * half;
            Vector3 v = (up * cs - right * sn) * half;
            PushQuad(center, u, v, c);
        }
        draw.quadCount = billboard.size() / 4 - draw.firstQuad;
        if (draw.quadCount > 0) {
            particleDraws.push_back(draw);
            stats.particles += static_cast<int>(draw.quadCount);
        }
    }
    if (particleDraws.empty())
        return;
    // Whole systems are ordered by the distance of their origin, farthest first. Particles inside
    // one system keep the order in which it stores them.
    std::sort(particleDraws.begin(), particleDraws.end(), [](const ParticleDraw& a, const ParticleDraw& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    // All systems go up in one upload; each is then drawn as its own range, since blend mode and
    // texture can change between them.
    UploadBillboards();
    billboardProgram.Use();
    glUniformMatrix4fv(bu.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(bu.texture, 0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ParticleDraw& draw : particleDraws) {
        // Additive adds colour times alpha to the picture, so 0.4 at alpha 0.5 adds 0.2, and it
        // leaves the target's alpha as it was.
        if (draw.blend == ParticleBlend::Additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        if (draw.texture && draw.texture->IsValid()) {
            draw.texture->Bind(0);
            glUniform1i(bu.sprite, 4);
        } else {
            // Without a usable texture, the enum's number is passed straight to the shader, so the
            // values of ParticleSprite and the shader must agree.
            glUniform1i(bu.sprite, static_cast<int>(draw.sprite));
        }
        DrawBillboardRange(draw.firstQuad, draw.quadCount);
    }
}

// ---------------------------------------------------------------- public face

Renderer::Renderer() : m_impl(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    // GL calls need a living context. If it is already gone, its objects went with it and Shutdown
    // is skipped.
    if (m_impl->initialized && GpuContext::IsAlive(GpuContext::Generation()))
        m_impl->Shutdown();
}

bool Renderer::Initialize(std::string& error) {
    return m_impl->Initialize(error);
}
bool Renderer::IsInitialized() const {
    return m_impl->initialized;
}
void Renderer::Shutdown() {
    m_impl->Shutdown();
}
void Renderer::Render(int width, int height) {
    m_impl->Render(width, height);
}
// Refers to the live counters, which the next Render resets; copy them to keep a frame's numbers.
const RenderStats& Renderer::stats() const {
    return m_impl->stats;
}
// Blocks until the GPU has carried out all commands issued so far, and does nothing before
// Initialize.
void Renderer::Finish() {
    if (m_impl->initialized)
        glFinish();
}

} // namespace engine
