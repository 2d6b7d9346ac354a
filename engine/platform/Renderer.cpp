// Index:
//   --- Meshes ---     the unit primitives, built once at three levels of detail
//   --- Shaders ---    the lit instanced pipeline
//   --- Drawing ---    animated parts posed, then the scene collected into batches per mesh and
//                      picture (clip stills on their screens included) and drawn
//   --- Interface ---  3D labels, world particles, canvases (world ones first, then screen ones by
//                      sort order) with their images, texts and interface particles, all as
//                      2D triangles in pixels, batched until the texture changes
#include "engine/platform/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/platform/Gl.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FontAtlas.h"
#include "engine/platform/InterfaceBatch.h"
#include "engine/platform/TextDrawing.h"
#include "engine/platform/TextureCache.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextLabel3D.h"
#include "engine/ui/UIHitTest.h"

namespace engine::platform {

namespace {

constexpr int kPrimitiveCount = 6;
constexpr float kPi = std::numbers::pi_v<float>;
// A renderer with no material is drawn in a light grey, so a forgotten slot shows rather than hides.
constexpr glm::vec4 kDefaultColor{0.8f, 0.8f, 0.8f, 1.0f};

// --- Meshes ---

// Texture coordinates have v = 0 at the top of the picture. A flat face shows its picture upright
// when seen from outside: side faces with the top up (+Y), faces looking up or down with the top
// towards +Z, so a plane on the ground reads upright from the camera behind it and a plane turned
// to face the audience (-90 degrees about X) reads upright on a wall.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

glm::vec2 FaceUv(glm::vec3 position, glm::vec3 normal) {
    const glm::vec3 up = std::abs(normal.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Left-handed: seen from outside, looking along -normal, right is normal x up.
    const glm::vec3 right = glm::cross(normal, up);
    return {glm::dot(position, right) + 0.5f, 0.5f - glm::dot(position, up)};
}

struct MeshData {
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
        const auto base = static_cast<uint16_t>(vertices.size());
        for (const glm::vec3& p : {a, b, c, d}) vertices.push_back({p, normal, FaceUv(p, normal)});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(base + i));
    }
};

MeshData MakeBox() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = n * 0.5f;
            mesh.Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    mesh.Quad({-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, up);
    return mesh;
}

// A disc of radius 0.5 at height y facing up or down.
void AddDisc(MeshData& mesh, float y, float normalY, int segments) {
    const auto centre = static_cast<uint16_t>(mesh.vertices.size());
    const glm::vec3 normal(0, normalY, 0);
    mesh.vertices.push_back({{0, y, 0}, normal, FaceUv({0, y, 0}, normal)});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 p(0.5f * std::cos(a), y, 0.5f * std::sin(a));
        mesh.vertices.push_back({p, normal, FaceUv(p, normal)});
    }
    for (int i = 0; i < segments; ++i) {
        mesh.indices.push_back(centre);
        mesh.indices.push_back(static_cast<uint16_t>(centre + 1 + i));
        mesh.indices.push_back(static_cast<uint16_t>(centre + 2 + i));
    }
}

// How finely round primitives are cut, by how large they are drawn: a head a few pixels across needs
// six sides, a dome filling the screen sixteen. Boxes and planes have one cut. On Mesa's software
// rasteriser vertex work is what a crowd costs, so a person far away costs a tenth of one up close.
constexpr int kDetailLevels = 3;
struct Detail {
    int rings, segments, tubeSegments;
    float belowPx;  // the level serves primitives drawn narrower than this, in pixels
};
constexpr std::array<Detail, kDetailLevels> kDetails{{{10, 16, 20, 1e30f}, {5, 10, 10, 44.0f}, {4, 6, 6, 16.0f}}};
constexpr int kMeshCount = kPrimitiveCount * kDetailLevels;

// A side from radius 0.5 at the bottom to `topRadius` at the top; 0 makes a cone.
MeshData MakeTube(float topRadius, bool withTopCap, int segments) {
    MeshData mesh;
    const float slope = 0.5f - topRadius;  // radius lost over the unit height
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float c = std::cos(a), s = std::sin(a);
        const glm::vec3 normal = glm::normalize(glm::vec3(c, slope, s));
        // The picture wraps once round the side.
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh.vertices.push_back({{0.5f * c, -0.5f, 0.5f * s}, normal, {u, 1.0f}});
        mesh.vertices.push_back({{topRadius * c, 0.5f, topRadius * s}, normal, {u, 0.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<uint16_t>(2 * i);
        for (int k : {0, 1, 3, 0, 3, 2}) mesh.indices.push_back(static_cast<uint16_t>(b + k));
    }
    AddDisc(mesh, -0.5f, -1.0f, segments);
    if (withTopCap) AddDisc(mesh, 0.5f, 1.0f, segments);
    return mesh;
}

// A sphere of radius 0.5, stretched apart by `middle` along Y (a capsule's straight part). The
// bands at the poles are fans: their other half would be triangles of no area.
MeshData MakeRound(float radius, float middle, int rings, int segments) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float y = std::cos(polar), r = std::sin(polar);
        const float offset = (ring <= rings / 2 ? 0.5f : -0.5f) * middle;
        for (int i = 0; i <= segments; ++i) {
            const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
            const glm::vec3 normal(r * std::cos(a), y, r * std::sin(a));
            const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(segments),
                               static_cast<float>(ring) / static_cast<float>(rings));
            mesh.vertices.push_back({normal * radius + glm::vec3(0, offset, 0), normal, uv});
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            const auto a = static_cast<uint16_t>(ring * (segments + 1) + i);
            const auto b = static_cast<uint16_t>(a + segments + 1);
            if (ring != 0) {
                for (uint16_t index : {a, b, static_cast<uint16_t>(a + 1)}) mesh.indices.push_back(index);
            }
            if (ring != rings - 1) {
                for (uint16_t index : {static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(b + 1)})
                    mesh.indices.push_back(index);
            }
        }
    }
    return mesh;
}

MeshData MakePrimitive(MeshRenderer::Primitive primitive, const Detail& detail) {
    switch (primitive) {
        case MeshRenderer::Primitive::Box:
            return MakeBox();
        case MeshRenderer::Primitive::Plane:
            return MakePlane();
        case MeshRenderer::Primitive::Cylinder:
            return MakeTube(0.5f, true, detail.tubeSegments);
        case MeshRenderer::Primitive::Sphere:
            return MakeRound(0.5f, 0.0f, detail.rings, detail.segments);
        // Height 1 and diameter 1 leave no straight part; a slimmer capsule reads as one, and
        // authors stretch it with the scale as they would any other primitive.
        case MeshRenderer::Primitive::Capsule:
            return MakeRound(0.25f, 0.5f, detail.rings, detail.segments);
        case MeshRenderer::Primitive::Cone:
            return MakeTube(0.0f, false, detail.tubeSegments);
    }
    return MakeBox();
}

bool HasDetailLevels(MeshRenderer::Primitive primitive) {
    return primitive != MeshRenderer::Primitive::Box && primitive != MeshRenderer::Primitive::Plane;
}

// --- Shaders ---

// Both sources start after the version line, which differs between desktop GL and ES.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // The inverse transpose of a rotation-and-scale matrix, without an inverse per vertex.
    vec3 scale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz), dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    vColor = iColor;
    vUv = aUv;
    vEmission = iEmission;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // A little sky from above keeps the shaded sides cheerful instead of flat.
    float sky = 0.5 + 0.5 * n.y;
    vec3 light = uAmbient * (0.75 + 0.25 * sky) + uLightColor * diffuse;
    // A surface that gives its own light (a cinema screen) shows its picture as it is.
    light = mix(light, vec3(1.0), vEmission);
    vec4 base = vColor * texture(uTexture, vUv);
    oColor = vec4(base.rgb * light, base.a);
}
)";

constexpr const char* kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    // Pixels with the origin at the top left, as the layout computes them.
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Every interface texture multiplies the colour: pictures as they are, fonts as white whose alpha is
// their coverage.
constexpr const char* kInterfaceFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUv);
}
)";

// The icons of "<sprite=N>" in texts, under the data folder.
constexpr const char* kSpriteAtlas = "textures/ui/sprites.png";

GLuint CompileShader(GLenum kind, const char* body) {
    const std::string source = std::string(c_ShaderVersionLine) + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        std::array<char, 2048> info{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
        Log::Error(std::string("Renderer: a shader does not compile: ") + info.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkProgram(const char* vertexBody, const char* fragmentBody) {
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, vertexBody);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, fragmentBody);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint isLinked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 2048> info{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        Log::Error(std::string("Renderer: a shader program does not link: ") + info.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    float emission;  // 0 lit by the sun, 1 showing its own colours (a screen playing a clip)
};

// The instances of one mesh (a primitive at one detail level) drawn with one texture (the plain
// white one for a colour alone).
struct Batch {
    size_t kind = 0;
    GLuint texture = 0;
    std::vector<Instance> instances;
};

// Batches of a frame, reused from frame to frame: one per mesh for plain colours, then one per
// mesh and texture met. Textures are few (posters, screens), so a linear search finds them.
struct BatchList {
    std::array<Batch, kMeshCount> plain;
    std::vector<Batch> textured;

    void Clear(GLuint whiteTexture) {
        for (size_t kind = 0; kind < kMeshCount; ++kind) {
            plain[kind].kind = kind;
            plain[kind].texture = whiteTexture;
            plain[kind].instances.clear();
        }
        for (Batch& batch : textured) batch.instances.clear();
    }
    std::vector<Instance>& For(size_t kind, GLuint texture, GLuint whiteTexture) {
        if (texture == whiteTexture) return plain[kind].instances;
        for (Batch& batch : textured)
            if (batch.kind == kind && batch.texture == texture) return batch.instances;
        textured.push_back({kind, texture, {}});
        return textured.back().instances;
    }
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint instanceBuffer = 0;
    GLsizei indexCount = 0;
    size_t instanceCapacity = 0;
};

// What the detail of a primitive depends on: how many pixels a unit spans at a distance.
struct DetailView {
    glm::vec3 eye{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float pixelsPerUnitAtOne = 0.0f;
    float nearClip = 0.1f;
};

// The mesh of `primitive` at the level that suits its size on screen: the largest of its three
// axes (a unit primitive spans one unit along each) seen at its depth.
size_t MeshIndex(MeshRenderer::Primitive primitive, const glm::mat4& model, const DetailView& view) {
    const auto kind = static_cast<size_t>(primitive);
    if (!HasDetailLevels(primitive)) return kind * kDetailLevels;
    const float size = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                           glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                           glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    const float depth = std::max(glm::dot(glm::vec3(model[3]) - view.eye, view.forward), view.nearClip);
    const float sizePx = size * view.pixelsPerUnitAtOne / depth;
    size_t level = 0;
    while (level + 1 < kDetailLevels && sizePx < kDetails[level + 1].belowPx) ++level;
    return kind * kDetailLevels + level;
}

}  // namespace

struct Renderer::Gl {
    GLuint meshProgram = 0;
    GLuint interfaceProgram = 0;
    GLint interfaceScreen = -1;
    GLuint interfaceVao = 0, interfaceBuffer = 0;
    size_t interfaceCapacity = 0;
    GLuint whiteTexture = 0;
    std::unique_ptr<FontAtlas> regular, bold;
    Fonts layoutFonts;
    std::unique_ptr<FontMetrics> layoutMetrics;
    const TextMetrics* previousLayoutMetrics = nullptr;
    TextScratch textScratch;
    std::vector<InterfaceVertex> interfaceVertices;
    GLuint interfaceBatchTexture = 0;
    std::vector<Canvas*> canvases;
    std::vector<TextLabel3D*> labels3D;
    std::vector<ParticleSystem*> particles;
    GLint viewProjection = -1, lightDirection = -1, lightColor = -1, ambient = -1;
    std::array<GpuMesh, kMeshCount> meshes{};
    std::unique_ptr<TextureCache> textures;
    // Per frame, reused: opaque batches are drawn first, then the see-through ones.
    BatchList opaque, transparent;
    std::vector<MeshRenderer*> renderers;
    std::vector<Animator*> animators;
    std::vector<VideoPlayer*> videoPlayers;
    // The renderers showing a clip's still this frame, and the still.
    std::vector<std::pair<const MeshRenderer*, GLuint>> videoSurfaces;

    ~Gl() {
        if (layoutMetrics) TextMetrics::InstallForLayout(previousLayoutMetrics);
        for (GpuMesh& mesh : meshes) {
            glDeleteVertexArrays(1, &mesh.vao);
            const GLuint buffers[] = {mesh.vertexBuffer, mesh.indexBuffer, mesh.instanceBuffer};
            glDeleteBuffers(3, buffers);
        }
        glDeleteProgram(meshProgram);
        glDeleteProgram(interfaceProgram);
        glDeleteVertexArrays(1, &interfaceVao);
        glDeleteBuffers(1, &interfaceBuffer);
        glDeleteTextures(1, &whiteTexture);
    }
};

std::unique_ptr<Renderer> Renderer::Create(const std::filesystem::path& dataFolder) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    Gl& gl = *renderer->m_Gl;
    gl.textures = std::make_unique<TextureCache>(dataFolder);
    gl.meshProgram = LinkProgram(kMeshVertex, kMeshFragment);
    if (!gl.meshProgram) return nullptr;
    gl.viewProjection = glGetUniformLocation(gl.meshProgram, "uViewProjection");
    gl.lightDirection = glGetUniformLocation(gl.meshProgram, "uLightDirection");
    gl.lightColor = glGetUniformLocation(gl.meshProgram, "uLightColor");
    gl.ambient = glGetUniformLocation(gl.meshProgram, "uAmbient");

    // Plain colours sample this, so that one shader draws them and pictures alike.
    const uint8_t white[] = {255, 255, 255, 255};
    glGenTextures(1, &gl.whiteTexture);
    glBindTexture(GL_TEXTURE_2D, gl.whiteTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (int index = 0; index < kMeshCount; ++index) {
        const MeshData data = MakePrimitive(static_cast<MeshRenderer::Primitive>(index / kDetailLevels),
                                            kDetails[static_cast<size_t>(index % kDetailLevels)]);
        GpuMesh& mesh = gl.meshes[static_cast<size_t>(index)];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glGenBuffers(1, &mesh.indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());

        glGenBuffers(1, &mesh.instanceBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
        // The model matrix's four columns and the colour, then the emission.
        for (GLuint column = 0; column < 5; ++column) {
            const GLuint location = 3 + column;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(sizeof(glm::vec4) * column));
            glVertexAttribDivisor(location, 1);
        }
        glEnableVertexAttribArray(8);
        glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, emission)));
        glVertexAttribDivisor(8, 1);
    }
    glBindVertexArray(0);
    if (!renderer->CreateInterface()) return nullptr;
    return renderer;
}

bool Renderer::CreateInterface() {
    Gl& gl = *m_Gl;
    gl.interfaceProgram = LinkProgram(kInterfaceVertex, kInterfaceFragment);
    if (!gl.interfaceProgram) return false;
    gl.interfaceScreen = glGetUniformLocation(gl.interfaceProgram, "uScreen");
    glGenVertexArrays(1, &gl.interfaceVao);
    glBindVertexArray(gl.interfaceVao);
    glGenBuffers(1, &gl.interfaceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.interfaceBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex),
                          reinterpret_cast<void*>(offsetof(InterfaceVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(InterfaceVertex),
                          reinterpret_cast<void*>(offsetof(InterfaceVertex, color)));
    glBindVertexArray(0);
    // Without fonts the game still draws, only without its texts.
    gl.regular = FontAtlas::Load(kRegularFontPath);
    gl.bold = FontAtlas::Load(kBoldFontPath);
    if (gl.regular) {
        // Boxes sized by their text measure with the fonts that draw them.
        gl.layoutFonts = Fonts{gl.regular.get(), gl.bold.get()};
        gl.layoutMetrics = std::make_unique<FontMetrics>(gl.layoutFonts);
        gl.previousLayoutMetrics = TextMetrics::InstallForLayout(gl.layoutMetrics.get());
    }
    return true;
}

Renderer::Renderer() : m_Gl(std::make_unique<Gl>()) {}

Renderer::~Renderer() = default;

// --- Drawing ---

namespace {

glm::vec4 ColorOf(const MeshRenderer& renderer) {
    const Material* material = renderer.GetMaterial(0);
    return material ? material->GetColor() : kDefaultColor;
}

void DrawBatch(GpuMesh& mesh, const Batch& batch, RenderStats& stats) {
    const std::vector<Instance>& instances = batch.instances;
    if (instances.empty()) return;
    glBindVertexArray(mesh.vao);
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    const size_t bytes = instances.size() * sizeof(Instance);
    if (instances.size() > mesh.instanceCapacity) {
        // Grows by half again so a crowd that keeps growing reallocates rarely.
        mesh.instanceCapacity = instances.size() + instances.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.instanceCapacity * sizeof(Instance)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    ++stats.drawCalls;
    stats.meshInstances += static_cast<int>(instances.size());
    stats.triangles += static_cast<int64_t>(mesh.indexCount / 3) * static_cast<int64_t>(instances.size());
}

void DrawBatches(std::array<GpuMesh, kMeshCount>& meshes, const BatchList& list, RenderStats& stats) {
    for (const Batch& batch : list.plain) DrawBatch(meshes[batch.kind], batch, stats);
    for (const Batch& batch : list.textured) DrawBatch(meshes[batch.kind], batch, stats);
}

}  // namespace

void Renderer::CollectVideoSurfaces(const Scene& scene) {
    Gl& gl = *m_Gl;
    gl.videoSurfaces.clear();
    gl.videoPlayers.clear();
    scene.FindAll(gl.videoPlayers);
    for (const VideoPlayer* player : gl.videoPlayers) {
        if (!player->IsEnabled() || !player->IsShowingFrame()) continue;
        const MeshRenderer* surface = player->GetSceneObject().GetComponent<MeshRenderer>();
        const Texture* still = gl.textures->Get(player->GetClip());
        if (surface && still) gl.videoSurfaces.emplace_back(surface, still->id);
    }
}

void Renderer::CollectMeshes(const Scene& scene, const Camera& camera, int heightPx) {
    Gl& gl = *m_Gl;
    const SceneObject& eye = camera.GetSceneObject();
    DetailView view;
    view.eye = eye.GetPosition();
    view.forward = eye.GetForward();
    view.pixelsPerUnitAtOne =
        static_cast<float>(heightPx) / (2.0f * std::tan(glm::radians(camera.GetFieldOfView()) * 0.5f));
    view.nearClip = std::max(camera.GetNearClip(), 1e-3f);
    gl.opaque.Clear(gl.whiteTexture);
    gl.transparent.Clear(gl.whiteTexture);
    CollectVideoSurfaces(scene);
    // Animated parts take the pose of this moment before anything is collected.
    gl.animators.clear();
    scene.FindAll(gl.animators);
    for (Animator* animator : gl.animators) {
        if (animator->IsEnabled()) animator->WritePose();
    }
    gl.renderers.clear();
    scene.FindAll(gl.renderers);
    for (const MeshRenderer* renderer : gl.renderers) {
        if (!renderer->IsEnabled()) continue;
        if (static_cast<size_t>(renderer->GetPrimitive()) >= kPrimitiveCount) continue;
        const glm::mat4 model = renderer->GetSceneObject().GetLocalToWorld();
        const size_t kind = MeshIndex(renderer->GetPrimitive(), model, view);
        glm::vec4 color = ColorOf(*renderer);
        GLuint texture = gl.whiteTexture;
        float emission = 0.0f;
        if (const Material* material = renderer->GetMaterial(0); material && material->HasTexture()) {
            if (const Texture* picture = gl.textures->Get(material->GetTexture())) texture = picture->id;
        }
        // A screen showing a clip shows the still in its own light, whatever its material.
        for (const auto& [surface, still] : gl.videoSurfaces) {
            if (surface != renderer) continue;
            color = glm::vec4(1.0f);
            texture = still;
            emission = 1.0f;
        }
        if (color.a <= 0.0f) continue;
        BatchList& list = color.a < 1.0f ? gl.transparent : gl.opaque;
        list.For(kind, texture, gl.whiteTexture).push_back({model, color, emission});
    }
}

void Renderer::Render(const Scene& scene, int widthPx, int heightPx) {
    m_Stats = {};
    Gl& gl = *m_Gl;
    const Camera* camera = Camera::GetMain(scene);
    const glm::vec4 background = camera ? camera->GetBackgroundColor() : glm::vec4(0.08f, 0.09f, 0.11f, 1.0f);
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (widthPx <= 0 || heightPx <= 0) return;
    if (!camera) {
        RenderInterface(scene, widthPx, heightPx);
        return;
    }
    CollectMeshes(scene, *camera, heightPx);

    const float aspect = static_cast<float>(widthPx) / static_cast<float>(heightPx);
    const glm::mat4 viewProjection = camera->GetProjectionMatrix(aspect) * camera->GetViewMatrix();
    const Light* light = Light::GetMain(scene);
    const glm::vec3 lightDirection = light ? light->GetDirection() : glm::normalize(glm::vec3(-0.4f, -1.0f, 0.5f));
    const glm::vec3 lightColor = light ? glm::vec3(light->GetColor()) * light->GetIntensity() : glm::vec3(0.8f);
    const glm::vec3 ambient = light ? glm::vec3(light->GetAmbientColor()) : glm::vec3(0.45f);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Primitives are closed or one-sided planes seen from above; drawing both faces costs little and
    // forgives a plane turned over by its author.
    glDisable(GL_CULL_FACE);
    glUseProgram(gl.meshProgram);
    glUniformMatrix4fv(gl.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(gl.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(gl.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(gl.ambient, 1, glm::value_ptr(ambient));

    glActiveTexture(GL_TEXTURE0);

    glDisable(GL_BLEND);
    DrawBatches(gl.meshes, gl.opaque, m_Stats);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(gl.meshes, gl.transparent, m_Stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    RenderInterface(scene, widthPx, heightPx);
}

// --- Interface ---

namespace {

constexpr float kTwoPi = 2.0f * kPi;
constexpr int kRadialSegments = 48;

// Where a ray from the rectangle's centre at `angle` leaves it (y down, angle clockwise from +X).
glm::vec2 OnRectEdge(const Rect& rect, float angle) {
    const glm::vec2 half = rect.size * 0.5f;
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return rect.min + half + direction * std::min(tx, ty);
}

// Nine quads: the corners at the border's own size (never more than half the rectangle), the edges
// stretched along, the middle both ways.
void DrawSliced(InterfaceBatch& batch, const CanvasSpace& space, const Image& image, const Texture& sprite,
                const Rect& rect, const glm::vec4& color) {
    const float border = image.GetSliceBorder();
    const float side = std::min({border * image.GetSliceScale(), rect.size.x * 0.5f, rect.size.y * 0.5f});
    const float xs[4] = {rect.min.x, rect.min.x + side, rect.Max().x - side, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + side, rect.Max().y - side, rect.Max().y};
    const float us[4] = {0.0f, border / static_cast<float>(sprite.width),
                         1.0f - border / static_cast<float>(sprite.width), 1.0f};
    const float vs[4] = {0.0f, border / static_cast<float>(sprite.height),
                         1.0f - border / static_cast<float>(sprite.height), 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            batch.Quad(space, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                       {us[column + 1], vs[row + 1]}, color);
        }
    }
}

// The image's sprite stretched over its rectangle, or a plain rectangle without one (or while the
// sprite cannot be read); a fill cuts the picture, it never squeezes it.
void DrawImage(InterfaceBatch& batch, const CanvasSpace& space, const Image& image, const Texture* sprite,
               const Rect& rect, float alpha) {
    glm::vec4 color = image.GetColor();
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    const auto uvOf = [&](glm::vec2 point) {
        return glm::vec2(rect.size.x > 0.0f ? (point.x - rect.min.x) / rect.size.x : 0.0f,
                         rect.size.y > 0.0f ? (point.y - rect.min.y) / rect.size.y : 0.0f);
    };
    const auto triangle = [&](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        if (!sprite) return batch.Triangle(space, a, b, c, color);
        batch.Use(sprite->id);
        batch.TexturedTriangle(space, {a, b, c}, {uvOf(a), uvOf(b), uvOf(c)}, color);
    };
    const float amount = image.GetFillAmount();
    glm::vec2 min = rect.min, max = rect.Max();
    switch (image.GetFillMethod()) {
        case Image::FillMethod::Whole:
            break;
        case Image::FillMethod::Horizontal:
            if (image.GetFillOrigin() == 0)
                max.x = min.x + rect.size.x * amount;
            else
                min.x = max.x - rect.size.x * amount;
            break;
        case Image::FillMethod::Vertical:
            // Origin 0 is the bottom edge, which is the larger y here.
            if (image.GetFillOrigin() == 0)
                min.y = max.y - rect.size.y * amount;
            else
                max.y = min.y + rect.size.y * amount;
            break;
        case Image::FillMethod::Radial: {
            if (amount <= 0.0f) return;
            // Origins 0 top, 1 right, 2 bottom, 3 left; with y down, clockwise is a growing angle.
            const float start = (static_cast<float>(image.GetFillOrigin() % 4) - 1.0f) * kPi * 0.5f;
            const float sweep = kTwoPi * amount * (image.IsFillClockwise() ? 1.0f : -1.0f);
            const int segments = std::max(1, static_cast<int>(std::ceil(kRadialSegments * amount)));
            const glm::vec2 centre = rect.min + rect.size * 0.5f;
            for (int i = 0; i < segments; ++i) {
                const float a0 = start + sweep * static_cast<float>(i) / static_cast<float>(segments);
                const float a1 = start + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
                triangle(centre, OnRectEdge(rect, a0), OnRectEdge(rect, a1));
            }
            return;
        }
    }
    if (max.x <= min.x || max.y <= min.y) return;
    if (!sprite) return batch.Box(space, min, max, color);
    batch.Use(sprite->id);
    if (image.GetSliceBorder() > 0.0f && image.GetFillMethod() == Image::FillMethod::Whole && sprite->width > 0 &&
        sprite->height > 0)
        return DrawSliced(batch, space, image, *sprite, rect, color);
    batch.Quad(space, min, max, uvOf(min), uvOf(max), color);
}

// A burst as billboards: particles fly out from `centre` on fixed headings (the golden angle spreads
// them evenly without a random draw, so a frame draws the same every time), slow down and fade
// over the cycle. `reach` is how far the fastest one gets, in the space's units.
void DrawBurst(InterfaceBatch& batch, const CanvasSpace& space, const ParticleSystem& particles, glm::vec2 centre,
               float reach, float size) {
    if (!particles.IsPlaying() || particles.GetDurationSeconds() <= 0.0f) return;
    const float t = std::clamp(particles.GetCycleTime() / particles.GetDurationSeconds(), 0.0f, 1.0f);
    const float travelled = 1.0f - (1.0f - t) * (1.0f - t);
    const float alpha = 1.0f - t;
    constexpr float kGoldenAngle = 2.39996323f;
    const int count = std::min(particles.GetBurstCount(), 200);
    for (int i = 0; i < count; ++i) {
        const float angle = kGoldenAngle * static_cast<float>(i);
        const float speed = 0.55f + 0.45f * std::fmod(static_cast<float>(i) * 0.618034f, 1.0f);
        const glm::vec2 at = centre + glm::vec2(std::cos(angle), std::sin(angle)) * reach * speed * travelled;
        const glm::vec3 tint = kCurrencyColors[i % 2];
        batch.Disc(space, at, size * (1.0f - 0.5f * t), {tint, alpha});
    }
}

}  // namespace

void Renderer::RenderInterface(const Scene& scene, int widthPx, int heightPx) {
    Gl& gl = *m_Gl;
    const glm::vec2 screen{static_cast<float>(widthPx), static_cast<float>(heightPx)};
    Fonts fonts{gl.regular.get(), gl.bold.get()};
    if (const Texture* icons = gl.textures->Get(kSpriteAtlas); icons && icons->height > 0) {
        fonts.spriteTexture = icons->id;
        fonts.spriteColumns = icons->width / icons->height;
    }
    // Plain shapes use the regular font's white texel, so most of the interface is one batch.
    const GLuint plainTexture = gl.regular ? gl.regular->GetTexture() : gl.whiteTexture;
    const glm::vec2 whiteUv = gl.regular ? gl.regular->GetWhiteUv() : glm::vec2(0.5f);
    gl.interfaceVertices.clear();
    gl.interfaceBatchTexture = plainTexture;
    InterfaceBatch batch{gl.interfaceVertices, gl.interfaceBatchTexture,
                         gl.interfaceVao,      gl.interfaceBuffer,
                         gl.interfaceCapacity, m_Stats,
                         plainTexture,         whiteUv};

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(gl.interfaceProgram);
    glUniform2f(gl.interfaceScreen, screen.x, screen.y);
    glActiveTexture(GL_TEXTURE0);

    const Camera* camera = Camera::GetMain(scene);
    const glm::mat4 viewProjection =
        camera ? camera->GetProjectionMatrix(screen.x / screen.y) * camera->GetViewMatrix() : glm::mat4(1.0f);

    // World labels, sized by their distance as the camera would see a line of that height.
    gl.labels3D.clear();
    scene.FindAll(gl.labels3D);
    if (camera) {
        const float pixelsPerUnitAtOne = screen.y / (2.0f * std::tan(glm::radians(camera->GetFieldOfView()) * 0.5f));
        const CanvasSpace pixels;
        for (const TextLabel3D* label : gl.labels3D) {
            if (!label->IsEnabled()) continue;
            const glm::vec3 at = camera->WorldToScreenPoint(label->GetSceneObject().GetPosition(), screen);
            if (at.z <= camera->GetNearClip()) continue;
            const float size =
                label->GetFontSize() * label->GetSceneObject().GetLossyScale().y * pixelsPerUnitAtOne / at.z;
            DrawText(batch, pixels, fonts, gl.textScratch, *label, Rect{glm::vec2(at), glm::vec2(0.0f)}, size, 1.0f);
        }
    }

    gl.particles.clear();
    scene.FindAll(gl.particles);
    if (camera) {
        const float pixelsPerUnitAtOne = screen.y / (2.0f * std::tan(glm::radians(camera->GetFieldOfView()) * 0.5f));
        const CanvasSpace pixels;
        for (const ParticleSystem* particles : gl.particles) {
            if (!particles->IsEnabled() || particles->GetSpace() != ParticleSystem::Space::World) continue;
            const glm::vec3 at = camera->WorldToScreenPoint(particles->GetSceneObject().GetPosition(), screen);
            if (at.z <= camera->GetNearClip()) continue;
            // A burst two units across with particles a fifth of a unit wide, seen from where it is.
            const float perUnit = pixelsPerUnitAtOne / at.z;
            DrawBurst(batch, pixels, *particles, glm::vec2(at), 2.0f * perUnit, 0.1f * perUnit);
        }
    }

    UIHitTest::CanvasesInDrawingOrder(scene, gl.canvases);
    for (const Canvas* canvas : gl.canvases) {
        CanvasSpace space;
        space.screen = screen;
        if (canvas->GetRenderMode() == Canvas::RenderMode::WorldSpace) {
            if (!camera) continue;
            space.isWorld = true;
            space.canvasToClip = viewProjection * canvas->CanvasToWorld();
        } else {
            space.scale = canvas->ScaleFactor(screen);
        }
        UIHitTest::Walk(*canvas, screen, [&](const UIElement& element) {
            if (element.alpha <= 0.0f) return;
            if (const Image* image = element.object.GetComponent<Image>(); image && image->IsEnabled()) {
                DrawImage(batch, space, *image, gl.textures->Get(image->GetSprite()), element.rect, element.alpha);
            }
            const TextLabel* label = element.object.GetComponent<TextLabel>();
            if (label && label->IsEnabled() && !dynamic_cast<const TextLabel3D*>(label))
                DrawText(batch, space, fonts, gl.textScratch, *label, element.rect,
                         label->GetFontSize() * element.scale.y, element.alpha);
            const ParticleSystem* particles = element.object.GetComponent<ParticleSystem>();
            if (particles && particles->IsEnabled() && particles->GetSpace() == ParticleSystem::Space::Interface) {
                // Interface bursts spread over a fifth of the reference width.
                DrawBurst(batch, space, *particles, element.rect.min + element.rect.size * 0.5f, 220.0f, 18.0f);
            }
        });
    }
    batch.Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

std::vector<uint8_t> Renderer::ReadPixels(int widthPx, int heightPx) {
    const size_t rowBytes = static_cast<size_t>(widthPx) * 4;
    std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(heightPx));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom; images start at the top.
    std::vector<uint8_t> row(rowBytes);
    for (int y = 0; y < heightPx / 2; ++y) {
        uint8_t* top = pixels.data() + rowBytes * static_cast<size_t>(y);
        uint8_t* bottom = pixels.data() + rowBytes * static_cast<size_t>(heightPx - 1 - y);
        std::copy(top, top + rowBytes, row.data());
        std::copy(bottom, bottom + rowBytes, top);
        std::copy(row.data(), row.data() + rowBytes, bottom);
    }
    return pixels;
}

}  // namespace engine::platform
