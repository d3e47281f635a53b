/*
 * Turns a finished DrawList into OpenGL ES 3.0 calls and reads the result back as pixels, textures
 * or PNG files. GPU copies of meshes, textures and shader programs are made the first time a draw
 * needs them and cached in State; meshes and textures are uploaded again when their version number
 * moves. A frame uploads the instance data in one go, walks the calls in list order with the sky
 * slipped in before the first transparent one, then adds debug lines and overlays. Draw sets the
 * GL state it relies on rather than trusting what the last frame left. Creating, drawing, reading
 * and destroying need the same GL context to be current.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/host/DriverAllocations.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <set>
#include <unordered_map>

namespace clackrun {
namespace {

constexpr GLuint kInstanceLocation = 4;  // 4..7 model, 8 colour, 9 extra
constexpr GLsizei kInstanceStride = sizeof(InstanceData);

// The GPU side of one mesh. The reference does not keep the mesh alive: once it reads as null the
// source is gone and Sweep frees the GL objects. A zero vao means nothing has been created yet.
struct GpuMesh {
    Ref<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// The GPU side of one texture, flat or array, under the same rules as GpuMesh: zero id means not
// created, a null source means Sweep may free it.
struct GpuTexture {
    Ref<Texture> source;
    uint64_t version = 0;
    GLuint id = 0;
};

// A linked program, or the memory of a failed attempt. With id 0 and failed false it has not been
// tried yet.
struct Program {
    GLuint id = 0;
    bool failed = false;
    std::unordered_map<std::string, GLint> uniforms;
    // Looks a location up once and remembers it, misses included. GL gives -1 for a uniform the
    // shader does not use and ignores writes to -1, so callers may set names that a given shader
    // lacks.
    GLint Uniform(const char* name) {
        auto it = uniforms.find(name);
        if (it != uniforms.end()) return it->second;
        GLint loc = glGetUniformLocation(id, name);
        uniforms.emplace(name, loc);
        return loc;
    }
};

// Interleaved layout shared by meshes and debug lines. Fields go to attribute slots 0 to 3 in this
// order; the instance slots follow from kInstanceLocation, so a further vertex field would collide
// with them.
struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Returns 0 after logging when the source does not compile; the caller owns a nonzero result. The
// log is cut at the buffer size, which still leaves it terminated.
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint sh = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        Log::Error("[Renderer] Shader '{}' ({}) does not compile: {}", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

}  // namespace

// Everything the renderer owns on the GPU, plus what it needs to know when a copy is stale. The
// maps are node based, so pointers to their values survive later inserts; Draw relies on that when
// it holds a Program while others are being added.
struct Renderer::State {
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    std::unordered_map<std::string, Program> programs;
    GLuint instanceBuffer = 0;
    // In bytes; it grows and never shrinks.
    GLsizeiptr instanceCapacity = 0;
    GLuint lineVao = 0, lineVbo = 0;
    // Has no attribute arrays enabled; the sky is drawn with it.
    GLuint emptyVao = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    // Separate from the textures map because overlay textures come as raw pixels under an id, with
    // no Texture object to watch. Sweep does not visit them, so they last until the renderer is
    // destroyed.
    std::unordered_map<uint32_t, std::pair<GLuint, uint64_t>> overlayTextures;  // id -> texture, version
    std::shared_ptr<Texture2D> white;
    // GL error codes already logged, so an error that recurs each frame is reported once in the
    // renderer's life.
    std::set<GLenum> reportedErrors;
    // Counts Draw calls, offscreen ones included, to pace Sweep.
    int frame = 0;

    // Returns the program for a shader, building it on first use, or null if there is no shader or
    // it cannot be built. The cache key is the name, so two shaders with one name would share the
    // first one's program.
    Program* ProgramFor(const Shader* shader) {
        if (!shader) return nullptr;
        Program& p = programs[shader->name];
        // A failure is remembered too: a broken shader is logged once and its draws are skipped,
        // instead of being compiled again for each call.
        if (p.id || p.failed) return p.failed ? nullptr : &p;
        GLuint vs = Compile(GL_VERTEX_SHADER, shader->vertexSource, shader->name);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, shader->fragmentSource, shader->name);
        if (!vs || !fs) {
            p.failed = true;
            return nullptr;
        }
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        // GL only marks an attached shader for deletion; it stays until the program itself goes,
        // so nothing else has to track the two stages.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            Log::Error("[Renderer] Shader '{}' does not link: {}", shader->name, log);
            glDeleteProgram(p.id);
            p.id = 0;
            p.failed = true;
            return nullptr;
        }
        return &p;
    }

    // Returns the up-to-date GPU copy, creating or refilling it if the version differs. On a cache
    // hit it binds nothing, so the caller must bind the vertex array itself.
    GpuMesh* MeshFor(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.InstanceId()];
        if (g.vao && g.version == mesh.Version()) return &g;
        if (!g.vao) {
            // The cast is there because the reference type takes a non-const mesh; nothing here
            // writes through it.
            g.source = const_cast<Mesh*>(&mesh);
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // The index buffer binding is stored in the vertex array, so it must be made while
            // that array is bound. Later draws and refills then get it back with the array alone.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
            // The six instance slots are switched on and set to advance once per instance, but
            // have no data source yet. BindInstances must point them at the instance buffer before
            // a draw.
            for (GLuint i = 0; i < 6; ++i) {
                glEnableVertexAttribArray(kInstanceLocation + i);
                glVertexAttribDivisor(kInstanceLocation + i, 1);
            }
        } else {
            glBindVertexArray(g.vao);
            // Unlike the index buffer, the array buffer binding is not part of the vertex array,
            // so it has to be set again before refilling.
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        std::vector<Vertex> vertices(mesh.positions.size());
        // Normals, uvs and colours may be missing or shorter than positions. The gaps get an
        // upward normal, a uv of -1 and white: with 4 positions and 2 colours, vertices 2 and 3
        // turn white.
        for (size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = {mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0),
                           i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(-1),
                           i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1)};
        }
        // A nonzero stored version means the mesh has changed since an earlier upload and may well
        // change again, hence the dynamic hint. Reallocating the store leaves the attribute
        // pointers valid, since they name the buffer and not its memory.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     g.version ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        g.indexCount = static_cast<GLsizei>(mesh.indices.size());
        g.version = mesh.Version();
        return &g;
    }

    // Returns the GL name of an up-to-date copy. An upload binds the texture on the active unit,
    // while a cache hit binds nothing, so callers pick the unit first and bind the returned name
    // themselves.
    GLuint TextureFor(const Texture& tex) {
        GpuTexture& g = textures[tex.InstanceId()];
        if (g.id && g.version == tex.Version()) return g.id;
        const GLenum target = tex.IsArray() ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        if (!g.id) {
            g.source = const_cast<Texture*>(&tex);
            glGenTextures(1, &g.id);
        }
        glBindTexture(target, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The pixels must hold width x height x 4 bytes, times the layer count for an array; GL
        // reads that much without knowing the vector's size.
        if (tex.IsArray()) {
            glTexImage3D(target, 0, GL_RGBA8, tex.Width(), tex.Height(), tex.Layers(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex.pixels.data());
        } else {
            glTexImage2D(target, 0, GL_RGBA8, tex.Width(), tex.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex.pixels.data());
        }
        if (tex.mipmaps) glGenerateMipmap(target);
        // A filter that asks for mip levels on a texture without them would make it incomplete,
        // and it would sample as black. Hence the mip filter is chosen only when the levels were
        // generated above; nearest filtering ignores them.
        GLint minFilter = tex.linearFilter ? (tex.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, tex.linearFilter ? GL_LINEAR : GL_NEAREST);
        GLint wrap = tex.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
        g.version = tex.Version();
        return g.id;
    }

    // Frees GPU copies whose source has died; cheap enough to run now and then.
    void Sweep() {
        // Needs the context current, and must not run while a GpuMesh pointer is in use, as
        // erasing destroys the entry. Draw calls it before fetching any.
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (!it->second.source) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (!it->second.source) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Sets what is the same for a whole frame. Uniforms belong to a program, so this runs each
    // time Draw switches to another one, which also undoes any per-frame value changed by hand,
    // such as the fog for debug lines.
    void FrameUniforms(Program& p, const DrawList& list) {
        const Environment& env = list.environment;
        glm::mat4 vp = list.camera.ViewProjection();
        glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, &vp[0][0]);
        glUniform3fv(p.Uniform("uCameraPos"), 1, &list.camera.position[0]);
        // The direction must not be the zero vector, which cannot be normalized and would send NaN
        // to the shader.
        glm::vec3 dir = glm::normalize(env.lightDirection);
        glUniform3fv(p.Uniform("uLightDir"), 1, &dir[0]);
        glm::vec3 light = env.lightColor * env.lightIntensity;
        glUniform3fv(p.Uniform("uLightColor"), 1, &light[0]);
        glUniform3fv(p.Uniform("uAmbientSky"), 1, &env.ambientSky[0]);
        glUniform3fv(p.Uniform("uAmbientGround"), 1, &env.ambientGround[0]);
        glUniform3fv(p.Uniform("uFogColor"), 1, &env.fogColor[0]);
        // Fog that is off is sent as start and end both 0, so there is no separate switch.
        glUniform2f(p.Uniform("uFog"), env.fog ? env.fogStart : 0.0f, env.fog ? env.fogEnd : 0.0f);
        glUniform3fv(p.Uniform("uRimColor"), 1, &env.rimColor[0]);
        glUniform1f(p.Uniform("uRimStrength"), env.rimStrength);
        glUniform1f(p.Uniform("uTime"), list.time);
    }

    // Walks the properties the shader declares, not those the material holds, so a material value
    // with no matching property is ignored. The last one found wins: shader default, then
    // material, then override. With a default of 1, a material value of 0.5 and no override, 0.5
    // is sent.
    void MaterialUniforms(Program& p, const Material& m, const Shader& shader, const MaterialProperties* o) {
        int unit = 0;
        for (const ShaderProperty& prop : shader.properties) {
            const char* name = prop.name.c_str();
            switch (prop.kind) {
                case ShaderPropertyKind::Float: {
                    float v = prop.defaultValue.x;
                    if (auto it = m.properties.floats.find(prop.name); it != m.properties.floats.end()) v = it->second;
                    if (o)
                        if (auto it = o->floats.find(prop.name); it != o->floats.end()) v = it->second;
                    glUniform1f(p.Uniform(name), v);
                    break;
                }
                case ShaderPropertyKind::Vector:
                case ShaderPropertyKind::Color: {
                    glm::vec4 v = prop.defaultValue;
                    if (auto it = m.properties.vectors.find(prop.name); it != m.properties.vectors.end())
                        v = it->second;
                    if (o)
                        if (auto it = o->vectors.find(prop.name); it != o->vectors.end()) v = it->second;
                    glUniform4fv(p.Uniform(name), 1, &v[0]);
                    break;
                }
                case ShaderPropertyKind::Texture2D:
                case ShaderPropertyKind::TextureArray: {
                    // An override entry holding a null texture still counts, and takes the
                    // material's texture away.
                    const Texture* tex = nullptr;
                    if (auto it = m.properties.textures.find(prop.name); it != m.properties.textures.end())
                        tex = it->second.get();
                    if (o)
                        if (auto it = o->textures.find(prop.name); it != o->textures.end()) tex = it->second.get();
                    bool isArray = prop.kind == ShaderPropertyKind::TextureArray;
                    // A flat texture cannot feed an array sampler or the reverse, so a mismatch is
                    // treated as no texture.
                    if (tex && tex->IsArray() != isArray) tex = nullptr;
                    // The unit must be chosen before TextureFor, which may bind during an upload;
                    // otherwise it would replace the texture of the previous unit.
                    glActiveTexture(GL_TEXTURE0 + unit);
                    if (tex) {
                        // Without a texture, a flat sampler gets the white one. An array sampler
                        // gets no replacement and keeps whatever its unit had, so there the flag
                        // below is what tells the shader not to sample.
                        glBindTexture(isArray ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D, TextureFor(*tex));
                    } else if (!isArray) {
                        glBindTexture(GL_TEXTURE_2D, TextureFor(*white));
                    }
                    glUniform1i(p.Uniform(name), unit);
                    // The flag's name drops the property's first character: "_MainTex" gives
                    // "_HasMainTex". A property name must therefore not be empty, as substr(1)
                    // would throw.
                    glUniform1f(p.Uniform(("_Has" + prop.name.substr(1)).c_str()), tex ? 1.0f : 0.0f);
                    ++unit;
                    break;
                }
                case ShaderPropertyKind::InstanceFloat:
                    break;  // comes with each instance
            }
        }
    }

    // Points the instance slots of the bound vertex array at one call's share of the instance
    // buffer. ES 3.0 has no first-instance argument for draws, so the start goes into the
    // pointers: first = 10 begins ten strides in. The mesh's vertex array must already be bound,
    // or another one would be changed.
    void BindInstances(uint32_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const char* base = reinterpret_cast<const char*>(static_cast<uintptr_t>(first) * kInstanceStride);
        // A matrix attribute takes four consecutive vec4 slots, one per column.
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(kInstanceLocation + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  base + offsetof(InstanceData, model) + sizeof(glm::vec4) * i);
        glVertexAttribPointer(kInstanceLocation + 4, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              base + offsetof(InstanceData, color));
        glVertexAttribPointer(kInstanceLocation + 5, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              base + offsetof(InstanceData, extra));
    }
};

Renderer::Renderer(std::unique_ptr<State> state) : s_(std::move(state)) {}

// The context must still be current. Names that were never created are 0, which the buffer,
// texture and vertex array deletes ignore.
Renderer::~Renderer() {
    if (!s_) return;
    for (auto& [id, m] : s_->meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : s_->textures) glDeleteTextures(1, &t.id);
    for (auto& [name, p] : s_->programs)
        if (p.id) glDeleteProgram(p.id);
    glDeleteBuffers(1, &s_->instanceBuffer);
    glDeleteBuffers(1, &s_->lineVbo);
    glDeleteVertexArrays(1, &s_->lineVao);
    glDeleteVertexArrays(1, &s_->emptyVao);
    glDeleteVertexArrays(1, &s_->overlayVao);
    glDeleteBuffers(1, &s_->overlayVbo);
    glDeleteBuffers(1, &s_->overlayIbo);
    for (auto& [id, t] : s_->overlayTextures) glDeleteTextures(1, &t.first);
}

// Returns null and fills error, if given, when the context is not ES 3.0 or later. Must be called
// with the context current; without one the version string is null and the message says "none".
std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
    [[maybe_unused]] DriverAllocations driver;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    // Reads the single digit after the prefix: "OpenGL ES 3.2" gives 3. A desktop string such as
    // "4.6.0" lacks the prefix, stays at 0 and is refused.
    if (version && std::strncmp(version, "OpenGL ES ", 10) == 0) major = version[10] - '0';
    if (major < 3) {
        if (error) *error = fmt::format("OpenGL ES 3.0 is needed; the context offers {}", version ? version : "none");
        return nullptr;
    }
    auto s = std::make_unique<State>();
    glGenBuffers(1, &s->instanceBuffer);
    glGenVertexArrays(1, &s->lineVao);
    glGenBuffers(1, &s->lineVbo);
    // Lines supply just position and colour. The other slots stay off, so Draw gives them constant
    // values.
    glBindVertexArray(s->lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glGenVertexArrays(1, &s->emptyVao);
    glGenVertexArrays(1, &s->overlayVao);
    glGenBuffers(1, &s->overlayVbo);
    glGenBuffers(1, &s->overlayIbo);
    glBindVertexArray(s->overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s->overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s->overlayIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, position));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex), (void*)offsetof(OverlayVertex, uv));
    glEnableVertexAttribArray(3);
    // Colour bytes are normalized, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                          (void*)offsetof(OverlayVertex, color));
    // Unbinding keeps later index buffer bindings from being recorded in the overlay's vertex
    // array.
    glBindVertexArray(0);
    s->white = std::make_shared<Texture2D>(1, 1);
    s->white->mipmaps = false;
    return std::unique_ptr<Renderer>(new Renderer(std::move(s)));
}

// Draws the list into the bound framebuffer. The scene goes to the camera's pixel rectangle; width
// and height are used for overlays alone and should be the size of the whole target.
void Renderer::Draw(const DrawList& list, int width, int height) {
    [[maybe_unused]] DriverAllocations driver;
    State& s = *s_;
    callsIssued_ = 0;
    if (++s.frame % 120 == 0) s.Sweep();
    const CameraView& cam = list.camera;
    glm::ivec4 rect = cam.PixelRect();
    glViewport(rect.x, rect.y, rect.z, rect.w);
    // glClear ignores the viewport but obeys the scissor, so this confines the clear to the
    // camera's rectangle and leaves pixels outside it as they were.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glm::vec4 clear = list.environment.drawSky ? glm::vec4(list.environment.skyHorizon, 1) : cam.clearColor;
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // glClear also obeys the depth mask; with it off the old depth values would stay and hide the
    // new frame.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // Accepting equal depth lets a fragment at the far plane pass against the cleared value of
    // 1.0.
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // clockwise faces are front
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const auto& instances = list.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    GLsizeiptr bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
    // Grows at least twofold so a slowly rising count does not reallocate each frame: at 1000
    // bytes, a need for 1200 gives 2000 and a need for 5000 gives 5000. The store is replaced
    // empty, which is fine as the whole list is uploaded next.
    if (bytes > s.instanceCapacity) {
        s.instanceCapacity = std::max<GLsizeiptr>(bytes, s.instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, s.instanceCapacity, nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());

    Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    const MaterialProperties* currentOverrides = nullptr;
    // Switches program only when it differs. Forgetting the material makes the next call send its
    // values again, because the new program holds its own or stale ones.
    auto use = [&](Program* p) {
        if (p == current) return;
        current = p;
        currentMaterial = nullptr;
        glUseProgram(p->id);
        s.FrameUniforms(*p, list);
    };
    bool skyDrawn = false;
    auto drawSky = [&] {
        // Set before the early returns, so a sky that is off or does not compile is tried once per
        // frame.
        skyDrawn = true;
        if (!list.environment.drawSky) return;
        Program* sky = s.ProgramFor(Shader::Find("Engine/Sky"));
        if (!sky) return;
        use(sky);
        glm::mat4 inv = glm::inverse(cam.ViewProjection());
        glUniformMatrix4fv(sky->Uniform("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(sky->Uniform("uSkyTop"), 1, &list.environment.skyTop[0]);
        glUniform3fv(sky->Uniform("uSkyHorizon"), 1, &list.environment.skyHorizon[0]);
        glUniform3fv(sky->Uniform("uSkyBottom"), 1, &list.environment.skyBottom[0]);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(s.emptyVao);
        // No attributes are supplied, so the shader has to work out the three corners from the
        // vertex number.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++callsIssued_;
        glEnable(GL_CULL_FACE);
    };

    for (const DrawCall& call : list.Calls()) {
        // The sky goes after the opaque pass so it shades only uncovered pixels.
        if (call.pass == DrawPass::Transparent && !skyDrawn) drawSky();
        Program* p = nullptr;
        const Shader* shader = nullptr;
        // The outline has no use for the call's material. Culling front faces leaves the far side
        // of the mesh, which shows around the object where the outline width makes it stick out.
        if (call.pass == DrawPass::Outline) {
            p = s.ProgramFor(Shader::Find("Engine/Outline"));
            if (!p) continue;
            use(p);
            glUniform1f(p->Uniform("uOutlineWidth"), list.environment.outlineWidth);
            glUniform4fv(p->Uniform("uOutlineColor"), 1, &list.environment.outlineColor[0]);
            glCullFace(GL_FRONT);
            glEnable(GL_CULL_FACE);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
        } else {
            shader = call.material->GetShader();
            p = s.ProgramFor(shader);
            if (!p) continue;
            use(p);
            // Compared by pointer, so a material or its overrides must not be edited while the
            // list is being drawn.
            if (call.material != currentMaterial || call.overrides != currentOverrides) {
                s.MaterialUniforms(*p, *call.material, *shader, call.overrides);
                currentMaterial = call.material;
                currentOverrides = call.overrides;
            }
            glCullFace(GL_BACK);
            if (call.material->doubleSided) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
            bool blended = call.pass == DrawPass::Transparent;
            if (blended) {
                glEnable(GL_BLEND);
                // Alpha has its own factors so the target's alpha adds up as coverage: 0.5 drawn
                // over 0 gives 0.5, where the colour factors would give 0.25.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            // Transparent calls never write depth, whatever the material says, so they do not hide
            // one another.
            glDepthMask(!blended && call.material->depthWrite ? GL_TRUE : GL_FALSE);
        }
        // The order matters: MeshFor may leave another array bound, and BindInstances writes into
        // the bound one.
        GpuMesh* mesh = s.MeshFor(*call.mesh);
        glBindVertexArray(mesh->vao);
        s.BindInstances(call.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(call.instanceCount));
        ++callsIssued_;
    }
    // Covers a list without transparent calls, an empty one included.
    if (!skyDrawn) drawSky();

    if (!list.Lines().empty()) {
        Program* p = s.ProgramFor(Shader::Find("Unlit"));
        if (p) {
            use(p);
            glm::vec4 white(1.0f);
            // Lines have no material, so the values MaterialUniforms would send are set by hand,
            // and fog is turned off to keep them readable at a distance.
            glUniform4fv(p->Uniform("_Color"), 1, &white[0]);
            glUniform1f(p->Uniform("_HasMainTex"), 0.0f);
            glUniform2f(p->Uniform("uFog"), 0.0f, 0.0f);
            std::vector<Vertex> verts;
            verts.reserve(list.Lines().size() * 2);
            for (const DebugLine& l : list.Lines()) {
                verts.push_back({l.a, glm::vec3(0, 1, 0), glm::vec2(0), l.color});
                verts.push_back({l.b, glm::vec3(0, 1, 0), glm::vec2(0), l.color});
            }
            glBindVertexArray(s.lineVao);
            glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(),
                         GL_STREAM_DRAW);
            // The instance slots are off in this array; these are their values.
            const float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
            for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(kInstanceLocation + i, identity[i]);
            glVertexAttrib4f(kInstanceLocation + 4, 1, 1, 1, 1);
            glVertexAttrib4f(kInstanceLocation + 5, -1, 0, 0, 0);
            glVertexAttrib4f(1, 0, 1, 0, 0);
            glVertexAttrib4f(2, 0, 0, 0, 0);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Lines are still tested against depth and hide behind solid things, but leave no
            // depth of their own.
            glDepthMask(GL_FALSE);
            glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(verts.size()));
            ++callsIssued_;
        }
    }
    if (!list.Overlays().empty()) DrawOverlays(list, width, height);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // A rejected call draws nothing and says nothing; say it once per kind.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (s.reportedErrors.insert(e).second) Log::Error("[Renderer] GL error 0x{:04x} while drawing", e);
}

// Draws the 2D layers in list order over the finished scene. It binds its program without telling
// Draw's own tracking, so it has to stay the last thing Draw does with programs.
void Renderer::DrawOverlays(const DrawList& list, int width, int height) {
    State& s = *s_;
    Program* p = s.ProgramFor(Shader::Find("Engine/Overlay"));
    if (!p) return;
    glUseProgram(p->id);
    glUniform2f(p->Uniform("uTargetSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p->Uniform("_MainTex"), 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlayVao);
    // Instance slots are off in this array; only colour matters to the shader.
    glVertexAttrib4f(1, 0, 0, 1, 0);
    for (const OverlayLayer& layer : list.Overlays()) {
        if (layer.indices.empty()) continue;
        for (const OverlayTexture& t : layer.textures) {
            if (t.id == 0 || !t.pixels) continue;
            auto& [tex, version] = s.overlayTextures[t.id];
            // The check on the name matters for a new id: its stored version starts at 0 and could
            // equal the incoming one before anything was uploaded.
            if (tex && version == t.version) continue;
            if (!tex) glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            version = t.version;
        }
        glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layer.vertices.size_bytes()), layer.vertices.data(),
                     GL_STREAM_DRAW);
        // Fills the index buffer recorded in the overlay's vertex array, which must still be bound
        // here.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(layer.indices.size_bytes()), layer.indices.data(),
                     GL_STREAM_DRAW);
        for (const OverlayBatch& b : layer.batches) {
            if (b.indexCount == 0) continue;
            auto it = s.overlayTextures.find(b.texture);
            // A batch whose texture id is 0 or was not uploaded is drawn with the white texture,
            // leaving its vertex colours to show.
            glBindTexture(GL_TEXTURE_2D, it != s.overlayTextures.end() ? it->second.first : s.TextureFor(*s.white));
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // The clip holds x, y, width and height in target pixels, passed on unflipped, so
                // y counts up from the bottom edge as GL has it.
                glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                          static_cast<GLsizei>(std::ceil(b.clip.z)), static_cast<GLsizei>(std::ceil(b.clip.w)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
            ++callsIssued_;
        }
    }
    // The last batch may have left clipping on, which would crop whatever is drawn or cleared
    // next.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Draws into a temporary framebuffer and copies the result to a CPU-side texture, or returns null
// if the target is incomplete, as with a zero size. The camera's pixel rectangle should match the
// size given, since Draw takes the viewport from it.
std::shared_ptr<Texture2D> Renderer::DrawToTexture(const DrawList& list, int width, int height) {
    [[maybe_unused]] DriverAllocations driver;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0, color = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    std::shared_ptr<Texture2D> out;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        Draw(list, width, height);
        out = std::make_shared<Texture2D>(width, height);
        // Must happen while the temporary framebuffer is bound, as ReadPixels reads from the bound
        // one.
        out->pixels = ReadPixels(0, 0, width, height);
        out->MarkChanged();
    } else {
        Log::Error("[Renderer] Offscreen target of {}x{} is not usable", width, height);
    }
    // Puts back the caller's framebuffer, on failure too, before the temporary one is deleted.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

// Returns tightly packed RGBA, bottom row first, from the bound framebuffer; 1920 x 1080 gives
// 8,294,400 bytes. It waits for the GPU to finish drawing, so it is costly within a frame. Sizes
// must not be negative, as they would turn into a huge allocation.
std::vector<uint8_t> Renderer::ReadPixels(int x, int y, int width, int height) {
    [[maybe_unused]] DriverAllocations driver;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Saves the bound framebuffer's lower left width x height pixels; false means the file could not
// be written.
bool Renderer::Screenshot(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels = ReadPixels(0, 0, width, height);
    // The window's own alpha is meaningless in a picture.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return WritePng(path, width, height, pixels.data());
}

bool Renderer::WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    // Given bottom row first; PNG wants the top first.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4);
    // The flip setting is global to stb, so it is put back for other writers. For the same reason
    // two threads should not write images at once.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Log::Error("[Renderer] Cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace clackrun
