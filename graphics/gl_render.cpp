/*
 * Implements the renderer on OpenGL 3.3 while keeping Direct3D's conventions for pixel centres,
 * viewports and culling. Init builds the context, one shader program, the vertex arrays and an
 * off-screen back buffer; draws go there or into a render texture, and Present copies the back
 * buffer to a window. Setters record their values in state_, texture_, target_ and viewport_, and
 * the Apply methods push these to OpenGL, so code that borrows a binding restores it from those
 * fields. Images are registered in images_ until ForgetImage or Release drops them. A null
 * context_ marks a renderer that is not initialised.
 */
#include "graphics/gl_render.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/window.h"
#include "base/exception.h"
#include "base/picture_fit.h"
#include "graphics/gl_api.h"
#include "graphics/gl_texture.h"
#include "graphics/gl_tuning.h"
#include "graphics/glyph_atlas.h"
#include "graphics/image_file.h"

namespace pemrok::graphics {
namespace {

// The back buffer's size when the window reports an empty client area.
constexpr std::int32_t kDefaultWidth = 640;
constexpr std::int32_t kDefaultHeight = 480;

// Attribute slots shared by the three vertex formats.
constexpr GLuint kPositionSlot = 0;
constexpr GLuint kColourSlot = 1;
constexpr GLuint kUvSlot = 2;

// x, y arrive with Direct3D's pixel centres at whole coordinates; OpenGL's lie at
// halves, hence the 0.5. Clip w = 1 / rhw keeps colours and uvs perspective-correct.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aUv;
uniform vec2 uTargetSize;
out vec4 vColour;
flat out vec4 vFlatColour;
out vec2 vUv;
void main() {
    float w = 1.0 / aPosition.w;
    vec2 ndc = (aPosition.xy + 0.5) * (2.0 / uTargetSize) - 1.0;
    gl_Position = vec4(ndc, aPosition.z * 2.0 - 1.0, 1.0) * w;
    vColour = aColour;
    vFlatColour = aColour;
    vUv = aUv;
}
)";

// Interpolation is fixed when the shader is compiled, so the vertex colour arrives both smooth and
// flat and uFlat picks one per draw. The texture multiplies that colour, alpha included.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 vColour;
flat in vec4 vFlatColour;
in vec2 vUv;
uniform sampler2D uTexture;
uniform bool uUseTexture;
uniform bool uFlat;
out vec4 fragColour;
void main() {
    vec4 colour = uFlat ? vFlatColour : vColour;
    if (uUseTexture) colour *= texture(uTexture, vUv);
    fragColour = colour;
}
)";

[[noreturn]] void ThrowDeviceFailure() {
    system::Throw("D3Dデバイス作成失敗");
}

// Returns a shader the caller has to delete. On a compile error it deletes the shader itself
// before throwing, as the caller has no name for it yet.
GLuint CompileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        ThrowDeviceFailure();
    }
    return shader;
}

// Splits 0xAARRGGBB into the four floats OpenGL wants: 0x80FF0000 becomes red 1, green 0, blue 0
// and alpha 128/255.
void SetClearColour(Color32 colour) {
    glClearColor(((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f,
                 (colour & 0xFF) / 255.0f, ((colour >> 24) & 0xFF) / 255.0f);
}

// With 4 vertices, index 3 passes and index 4 makes the whole list fail.
bool IndicesInRange(const std::uint16_t* indices, std::int32_t count, std::int32_t vertexCount) {
    return std::all_of(indices, indices + count,
                       [vertexCount](std::uint16_t index) { return index < vertexCount; });
}

// Maps Direct3D address modes to OpenGL; 1 and unknown values repeat. Without mirror clamp, mode 5
// falls back to mirrored repeat, which looks the same for coordinates from -1 to 1 and differs
// only further out.
GLint WrapMode(std::int32_t mode, bool mirrorOnceSupported) {
    switch (mode) {
        case 2:
            return GL_MIRRORED_REPEAT;
        case 3:
            return GL_CLAMP_TO_EDGE;
        case 4:
            return GL_CLAMP_TO_BORDER;
        case 5:
            return mirrorOnceSupported ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Core profiles offer no single extension string, so the names are fetched one by one. Needs a
// current context.
bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension != nullptr && std::strcmp(extension, name) == 0) return true;
    }
    return false;
}

}  // namespace

// The OpenGL names the renderer owns. Zero means not created yet, and OpenGL's delete calls ignore
// zero, so Release can also clear away a set that CreatePipeline or CreateBackBuffer left half
// built.
struct GLRender::GlObjects {
    GLuint program = 0;
    GLint targetSize = -1, useTexture = -1, flat = -1;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLuint arrays[3] = {};  // one vertex array per Format
    GLuint sampler = 0, textSampler = 0;
    GLuint backFramebuffer = 0, backColour = 0, backDepth = 0;
    GLuint atlas = 0;
    bool atlasStored = false;  // the atlas texture has its storage and pixels
};

GLRender::GLRender() : atlas_(std::make_unique<GlyphAtlas>()) {}

GLRender::~GLRender() {
    Release();
}

// Takes the renderer back to its uninitialised state; a second call returns at once because
// context_ is null. The context is made current first, since the deletions act on whichever
// context is current, and it is destroyed last.
void GLRender::Release() {
    if (context_ == nullptr) return;
    if (window_ != nullptr && window_->NativeHandle() != nullptr) {
        SDL_GL_MakeCurrent(window_->NativeHandle(), context_);
    }
    // The images belong to the callers and may outlive this context, so each is told while the
    // context still exists. Clearing images_ then drops the pointers without deleting the images,
    // and SetTexture and SetRenderTarget no longer accept them.
    for (GLTexture* image : images_) image->Orphan();
    images_.clear();
    target_ = nullptr;
    texture_ = nullptr;
    if (gl_) {
        glDeleteProgram(gl_->program);
        glDeleteBuffers(1, &gl_->vertexBuffer);
        glDeleteBuffers(1, &gl_->indexBuffer);
        glDeleteVertexArrays(3, gl_->arrays);
        glDeleteSamplers(1, &gl_->sampler);
        glDeleteSamplers(1, &gl_->textSampler);
        glDeleteFramebuffers(1, &gl_->backFramebuffer);
        glDeleteRenderbuffers(1, &gl_->backColour);
        glDeleteRenderbuffers(1, &gl_->backDepth);
        glDeleteTextures(1, &gl_->atlas);
        gl_.reset();
    }
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    window_ = nullptr;
    inScene_ = false;
}

// May be called again: the previous context goes first, along with the registration of its images.
// After any exception from here the renderer is uninitialised, so the other methods find a null
// context_.
void GLRender::Init(system::Window* window, std::uint8_t /*fullscreen*/) {
    // The window is always windowed; fullscreen would only change how Present scales.
    Release();
    if (window == nullptr || window->NativeHandle() == nullptr) system::Throw("D3Dの作成に失敗");

    gl_tuning::MapBigBlocksOnTheirOwn();

    std::int32_t width = 0, height = 0;
    window->ClientSize(width, height);
    if (width <= 0 || height <= 0) {
        width = kDefaultWidth;
        height = kDefaultHeight;
    }

    // The attributes affect only contexts created after them, so they have to come before
    // SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GLContext context = SDL_GL_CreateContext(window->NativeHandle());
    if (context == nullptr) ThrowDeviceFailure();
    context_ = context;
    window_ = window;
    SDL_GL_MakeCurrent(window->NativeHandle(), context);
    // Checks the version actually received: 3.3 gives 33 and passes, 3.2 gives 32 and is refused.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        Release();
        ThrowDeviceFailure();
    }
    // No wait for the vertical retrace: the frame pacer sets the rate.
    SDL_GL_SetSwapInterval(0);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSide_);
    // Mirror clamp is part of the core from 4.4 on; older contexts need one of the extensions.
    // WrapMode uses the answer for address mode 5.
    mirrorOnceSupported_ = major * 10 + minor >= 44 ||
                           HasExtension("GL_ARB_texture_mirror_clamp_to_edge") ||
                           HasExtension("GL_EXT_texture_mirror_clamp");

    // A failure in any of these steps frees whatever was already made, context included, before
    // the exception goes on to the caller.
    try {
        CreatePipeline();
        CreateBackBuffer(width, height);
        // Gives DrawText a face to work with before the game chooses its own; a machine without
        // any usable font therefore fails here already.
        SetFont(FontDesc{"MS GOTHIC", 12, 0, 400, false, 128, 0, 2, 0x31});
    } catch (...) {
        Release();
        throw;
    }

    target_ = nullptr;
    texture_ = nullptr;
    state_.Reset();
    // Set before ApplyTarget, which derives the scissor rectangle from viewport_. Both clears
    // below obey that scissor, so it has to span the whole back buffer for them to reach every
    // pixel.
    viewport_ = {0, 0, backWidth_, backHeight_};
    ApplyTarget();
    ApplyState();
    Clear(0);
    ClearDepth();
}

// Builds everything that does not depend on the picture size. The program stays in use afterwards,
// which lets the other methods set uniforms without selecting it again.
void GLRender::CreatePipeline() {
    gl_ = std::make_unique<GlObjects>();
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    gl_->program = glCreateProgram();
    glAttachShader(gl_->program, vertex);
    glAttachShader(gl_->program, fragment);
    glLinkProgram(gl_->program);
    // A deleted shader that is still attached lives on until its program is deleted, so the names
    // can go right away.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(gl_->program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) ThrowDeviceFailure();
    glUseProgram(gl_->program);
    gl_->targetSize = glGetUniformLocation(gl_->program, "uTargetSize");
    gl_->useTexture = glGetUniformLocation(gl_->program, "uUseTexture");
    gl_->flat = glGetUniformLocation(gl_->program, "uFlat");
    glUniform1i(glGetUniformLocation(gl_->program, "uTexture"), 0);

    glGenBuffers(1, &gl_->vertexBuffer);
    glGenBuffers(1, &gl_->indexBuffer);
    glGenVertexArrays(3, gl_->arrays);
    struct Layout {
        GLsizei stride;
        GLint colourOffset, uvOffset;  // -1: the format has no such field
    };
    // Byte offsets into the vertex structs: four position floats fill 16 bytes, and a 4-byte
    // colour moves the uvs of VertexTL to 20. The rows follow the order of Format, which Draw uses
    // to pick an array; a change to a vertex struct has to be repeated here.
    const Layout layouts[3] = {
        {sizeof(VertexL), 16, -1}, {sizeof(VertexT), -1, 16}, {sizeof(VertexTL), 16, 20}};
    // Each vertex array remembers its attribute layout, the vertex buffer behind it and the index
    // buffer. Binding the array is then all a draw needs to select a format, and both buffers are
    // shared by the three formats.
    for (int i = 0; i < 3; ++i) {
        glBindVertexArray(gl_->arrays[i]);
        glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl_->indexBuffer);
        glEnableVertexAttribArray(kPositionSlot);
        glVertexAttribPointer(kPositionSlot, 4, GL_FLOAT, GL_FALSE, layouts[i].stride, nullptr);
        if (layouts[i].colourOffset >= 0) {
            // Color32 is 0xAARRGGBB, so its bytes in memory run B, G, R, A.
            glEnableVertexAttribArray(kColourSlot);
            glVertexAttribPointer(kColourSlot, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE,
                                  layouts[i].stride,
                                  reinterpret_cast<const void*>(
                                      static_cast<std::uintptr_t>(layouts[i].colourOffset)));
        }
        if (layouts[i].uvOffset >= 0) {
            glEnableVertexAttribArray(kUvSlot);
            glVertexAttribPointer(
                kUvSlot, 2, GL_FLOAT, GL_FALSE, layouts[i].stride,
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(layouts[i].uvOffset)));
        }
    }
    // A vertex without a colour counts as opaque white; one without uvs samples (0, 0).
    glVertexAttrib4f(kColourSlot, 1, 1, 1, 1);
    glVertexAttrib2f(kUvSlot, 0, 0);

    // A bound sampler object overrides the filter and wrap settings of the texture itself, so one
    // sampler carries the game's settings for whatever texture is bound. Text has its own, with
    // nearest filtering, so that those settings do not blur the glyphs.
    glGenSamplers(1, &gl_->sampler);
    glBindSampler(0, gl_->sampler);
    glGenSamplers(1, &gl_->textSampler);
    glSamplerParameteri(gl_->textSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(gl_->textSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(gl_->textSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(gl_->textSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &gl_->atlas);
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    // Only level 0 gets pixels; without this limit OpenGL would expect a full mipmap chain as soon
    // as a mipmapping filter applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);

    // Rows are packed without padding in both directions.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Flat shading takes the first vertex's colour, as Direct3D does.
    glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glEnable(GL_SCISSOR_TEST);
    // OpenGL keeps an error until it is asked for, so this one check covers all the setup calls
    // above.
    if (glGetError() != GL_NO_ERROR) ThrowDeviceFailure();
}

// Creates the off-screen colour and depth buffers that serve as the back buffer, independent of
// the window's later size. Each name goes into gl_ as soon as it exists, so Release finds it if
// the completeness check throws. The size fields are set only after that check.
void GLRender::CreateBackBuffer(std::int32_t width, std::int32_t height) {
    glGenRenderbuffers(1, &gl_->backColour);
    glBindRenderbuffer(GL_RENDERBUFFER, gl_->backColour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &gl_->backDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl_->backDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &gl_->backFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl_->backFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              gl_->backColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl_->backDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) ThrowDeviceFailure();
    backWidth_ = width;
    backHeight_ = height;
}

std::int32_t GLRender::TargetWidth() const {
    return target_ != nullptr ? target_->GetWidth() : backWidth_;
}

std::int32_t GLRender::TargetHeight() const {
    return target_ != nullptr ? target_->GetHeight() : backHeight_;
}

// Binds the current target for reading and drawing and refreshes what depends on its size.
// OpenGL's own viewport covers the whole target, since vertices come in target pixels; the game's
// viewport acts as a scissor and clips without moving anything. Methods that rebind framebuffers
// end with this call.
void GLRender::ApplyTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER,
                      target_ != nullptr ? target_->framebuffer() : gl_->backFramebuffer);
    glViewport(0, 0, TargetWidth(), TargetHeight());
    // The vertex shader divides by this size: on a 640 wide target x = 0 becomes 0.5 * 2 / 640 - 1
    // = -0.9984, the centre of the first pixel column.
    glUniform2f(gl_->targetSize, static_cast<float>(TargetWidth()),
                static_cast<float>(TargetHeight()));
    ApplyScissor();
}

void GLRender::ApplyScissor() {
    // Rows are stored top first, so the viewport's top is the scissor's y as it is.
    glScissor(viewport_.left, viewport_.top, viewport_.right - viewport_.left,
              viewport_.bottom - viewport_.top);
}

// Pushes the whole of state_ plus the bound texture and sampler, without relying on what OpenGL
// had before. DrawGlyphs depends on this to undo its own settings, so a state changed there has to
// be covered here too. The target and the scissor are left to ApplyTarget.
void GLRender::ApplyState() {
    SetBlendUnit(state_.blendEnabled());
    // Set even while blending is off, because Draw may later switch just the blend unit and
    // expects the function to be right.
    glBlendFunc(GL_SRC_ALPHA, state_.blendAdditive() ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    // Targets keep screen rows top first, so a triangle clockwise on the y-down screen
    // is counter-clockwise in OpenGL's window coordinates: front-facing here.
    switch (state_.cull()) {
        case CullFace::kNone:
            glDisable(GL_CULL_FACE);
            break;
        case CullFace::kCounterClockwise:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        case CullFace::kClockwise:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
    }

    if (state_.depthTest()) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // With the depth test off OpenGL writes no depth, whatever this mask says.
    glDepthMask(state_.depthWrite() ? GL_TRUE : GL_FALSE);

    glPolygonMode(GL_FRONT_AND_BACK, state_.wireframe() ? GL_LINE : GL_FILL);
    glUniform1i(gl_->flat, state_.flatShading() ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->texture() : 0);
    glBindSampler(0, gl_->sampler);
    ApplySampler();
}

// blendUnitOn_ mirrors the OpenGL switch so that Draw can skip redundant changes. DrawGlyphs
// enables blending directly, and the ApplyState at its end brings the two back in step.
void GLRender::SetBlendUnit(bool on) {
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    blendUnitOn_ = on;
}

// Tells whether a draw would give the same pixels with blending off. That takes alpha blending, a
// texture without transparent texels if one is bound, and opaque vertex colours; any doubt answers
// false, which merely keeps blending on.
bool GLRender::BlendChangesNothing(Format format, const void* vertices,
                                   std::int32_t vertexCount) const {
    // Source alpha 1 makes "alpha" blending write the source as it is; additive
    // blending still adds the destination.
    if (state_.blendAdditive()) return false;
    // A border texel (address mode 4) is transparent black whatever the picture.
    if (texture_ != nullptr && (!texture_->opaque() || state_.addressMode() == 4)) return false;
    switch (format) {
        case Format::kL:
            return gl_tuning::VertexColoursOpaque(vertices, sizeof(VertexL),
                                                  offsetof(VertexL, colour), vertexCount);
        case Format::kTL:
            return gl_tuning::VertexColoursOpaque(vertices, sizeof(VertexTL),
                                                  offsetof(VertexTL, colour), vertexCount);
        // This format has no colour field, so its vertices count as opaque white.
        case Format::kT:
            return true;
    }
    return false;
}

// Writes the filters and the wrap mode to the game's sampler object. It needs no bound texture and
// leaves the text sampler alone, so the filter and address setters call it instead of the full
// ApplyState.
void GLRender::ApplySampler() {
    const auto filter = [](std::int32_t value) {
        // No mipmaps exist, so anisotropic filtering reduces to linear.
        return value == 2 || value == 3 ? GL_LINEAR : GL_NEAREST;
    };
    glSamplerParameteri(gl_->sampler, GL_TEXTURE_MIN_FILTER, filter(state_.minFilter()));
    glSamplerParameteri(gl_->sampler, GL_TEXTURE_MAG_FILTER, filter(state_.magFilter()));
    // Both axes share one mode. For mode 4 no border colour is set, which leaves OpenGL's default
    // of transparent black.
    const GLint wrap = WrapMode(state_.addressMode(), mirrorOnceSupported_);
    glSamplerParameteri(gl_->sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(gl_->sampler, GL_TEXTURE_WRAP_T, wrap);
}

// On a 640 x 480 target a right edge of 640 is accepted and 641 is ignored. An empty rectangle is
// accepted too and clips everything away.
void GLRender::SetViewport(const RectI& rect) {
    // Direct3D refuses a viewport that leaves the render target and keeps the old one.
    if (rect.left < 0 || rect.top < 0 || rect.right < rect.left || rect.bottom < rect.top ||
        rect.right > TargetWidth() || rect.bottom > TargetHeight()) {
        return;
    }
    viewport_ = rect;
    if (context_ != nullptr) ApplyScissor();
}

void GLRender::GetViewport(RectI& rect) {
    rect = viewport_;
}

// Clears only inside the viewport, because glClear obeys the scissor. Depth stays as it is.
void GLRender::Clear(Color32 colour) {
    if (context_ == nullptr) return;
    SetClearColour(colour);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLRender::ClearDepth() {
    if (context_ == nullptr) return;
    // Clearing ignores the depth-write state, as in Direct3D.
    glDepthMask(GL_TRUE);
    // 1.0 is the farthest depth, so with the GL_LEQUAL test anything in range passes afterwards.
    // The scissor limits this clear to the viewport as well.
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(state_.depthWrite() ? GL_TRUE : GL_FALSE);
}

// Draws the pixel as a clear of a 1 x 1 scissor rectangle, so blending, texture and depth test
// play no part and the colour's alpha is stored as given.
void GLRender::PlotPixel(std::int32_t x, std::int32_t y, Color32 colour) {
    if (context_ == nullptr) return;
    // Direct3D clips clear rectangles to the viewport.
    if (x < viewport_.left || x >= viewport_.right || y < viewport_.top || y >= viewport_.bottom) {
        return;
    }
    // Replaces the viewport's scissor for a moment, which is why the bounds had to be tested by
    // hand above and ApplyScissor follows.
    glScissor(x, y, 1, 1);
    SetClearColour(colour);
    glClear(GL_COLOR_BUFFER_BIT);
    ApplyScissor();
}

// Shows the source part of the back buffer, whatever render target is set at the time. Returns -1
// without a context and 0 otherwise; a null window, or one without a native handle, means the
// window given to Init.
std::int32_t GLRender::Present(system::Window* window, const RectI& source) {
    if (context_ == nullptr) return -1;
    system::Window* shown =
        window != nullptr && window->NativeHandle() != nullptr ? window : window_;
    SDL_Window* handle = shown->NativeHandle();
    // Another window can be shown with the same context by making it current there; it moves back
    // to window_ after the swap.
    if (shown != window_) SDL_GL_MakeCurrent(handle, context_);

    int drawableWidth = 0, drawableHeight = 0;
    SDL_GL_GetDrawableSize(handle, &drawableWidth, &drawableHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->backFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would clip both the clear of the window and the copy to the game's viewport.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Stretched over a window; 4:3 between the black bars the clear left in fullscreen.
    const bool fullscreen = (SDL_GetWindowFlags(handle) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const view::PictureFit fit = view::FitPicture(drawableWidth, drawableHeight, fullscreen);
    const auto left = static_cast<GLint>(fit.left);
    const auto right = static_cast<GLint>(fit.left + fit.width);
    // With a drawable height of 960 and a fit from 0 to 960, the copy runs from y = 960 down to 0,
    // so source row 0 lands at the top of the window.
    const auto top = static_cast<GLint>(fit.top);
    const auto bottom = static_cast<GLint>(fit.top + fit.height);
    // The window's rows run bottom first: the copy turns the picture upright.
    glBlitFramebuffer(source.left, source.top, source.right, source.bottom, left,
                      drawableHeight - top, right, drawableHeight - bottom, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    SDL_GL_SwapWindow(handle);
    glEnable(GL_SCISSOR_TEST);

    if (shown != window_) SDL_GL_MakeCurrent(window_->NativeHandle(), context_);
    // The copy changed the read and draw framebuffers, so the game's target is bound again before
    // its next draw.
    ApplyTarget();
    return 0;
}

// inScene_ guards just the pairing with EndScene; Draw works whether or not a scene is open.
bool GLRender::BeginScene() {
    // As with Direct3D, a scene cannot begin twice.
    if (context_ == nullptr || inScene_) return false;
    inScene_ = true;
    return true;
}

// Sends the queued commands to the driver without waiting for them. batches_ hears of the flush
// because it decides when Draw flushes next.
void GLRender::EndScene() {
    if (context_ != nullptr) glFlush();
    batches_.Flushed();
    inScene_ = false;
}

// Creates a texture with its own framebuffer and 16-bit depth buffer. It throws without a context,
// for an empty size and for a side above the driver's limit. The texture binding and the render
// target are put back on success and on failure.
ImagePtr GLRender::CreateRenderTexture(std::int32_t width, std::int32_t height) {
    if (context_ == nullptr || width <= 0 || height <= 0 || width > maxTextureSide_ ||
        height > maxTextureSide_) {
        system::Throw("RenderTexture作成失敗");
    }
    // Drains errors left by earlier calls, so that the check below speaks for this texture alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->texture() : 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        system::Throw("RenderTexture作成失敗");
    }
    // From here on the image holds the texture, so later failures drop the image instead of
    // deleting the name by hand.
    auto image = std::make_unique<GLRenderTexture>(this, texture, width, height);
    images_.insert(image.get());

    GLuint framebuffer = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    // The framebuffer is handed over at once, with depth still 0, and again when the depth buffer
    // has a name. If a step fails in between, the image already knows what was created.
    image->Attach(framebuffer, depth);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Checked once before the depth buffer is added, so that the message thrown below can tell a
    // colour failure from a depth failure.
    const bool colourComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (colourComplete) {
        glGenRenderbuffers(1, &depth);
        image->Attach(framebuffer, depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool complete = colourComplete && glGetError() == GL_NO_ERROR &&
                          glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A new target starts black and far rather than with whatever memory held.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glDepthMask(state_.depthWrite() ? GL_TRUE : GL_FALSE);
    }
    // Runs before the throw as well, so a failed creation leaves the old target bound.
    ApplyTarget();
    if (!complete) {
        image.reset();
        system::Throw(colourComplete ? "Zバッファ作成失敗" : "RenderTexture作成失敗");
    }
    return image;
}

// Decodes the file before any OpenGL name is made, so an exception from the decoder leaves nothing
// to clean up. The upload makes a single level of RGBA bytes.
ImagePtr GLRender::LoadImage(const char* path) {
    const TexturePicture picture =
        LoadTexturePicture(path, context_ != nullptr ? maxTextureSide_ : 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.rgba.get());
    // The upload borrowed the binding. Draw does not bind textures itself, so the bound one has to
    // match texture_ again.
    glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->texture() : 0);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &texture);
        system::Throw(std::string("画像の読み込み失敗\n") + path);
    }
    auto image = std::make_unique<GLTexture>(this, texture, picture.width, picture.height);
    // The texels are scanned once at load time; BlendChangesNothing then needs just the stored
    // answer for each draw.
    image->SetOpaque(gl_tuning::AllTexelsOpaque(
        picture.rgba.get(), static_cast<std::size_t>(picture.width) * picture.height));
    images_.insert(image.get());
    return image;
}

// Null, a foreign kind of image and one no longer registered here all end up as no texture, after
// which Draw turns texturing off. The images_ lookup keeps out textures made under an earlier
// context, whose names mean nothing in this one.
void GLRender::SetTexture(IImage* image) {
    auto* texture = dynamic_cast<GLTexture*>(image);
    texture_ = texture != nullptr && images_.count(texture) != 0 ? texture : nullptr;
    if (context_ != nullptr) {
        glBindTexture(GL_TEXTURE_2D, texture_ != nullptr ? texture_->texture() : 0);
    }
}

// Null selects the back buffer. An unsuitable image throws before target_ is changed, so the
// previous target and viewport stay in force.
void GLRender::SetRenderTarget(IImage* image) {
    GLRenderTexture* target = nullptr;
    if (image != nullptr) {
        target = image->GetTypeId() == kRenderTextureTypeId ? dynamic_cast<GLRenderTexture*>(image)
                                                            : nullptr;
        if (target == nullptr || images_.count(target) == 0) {
            system::Throw("RenderTextureのIDが一致しません");
        }
    }
    target_ = target;
    // Direct3D resets the viewport to the whole of a newly set render target.
    viewport_ = {0, 0, TargetWidth(), TargetHeight()};
    if (context_ != nullptr) ApplyTarget();
}

void GLRender::SetDeviceListener(IDeviceListener* listener) {
    listener_ = listener;
}

// Copies the colours of the current target, which is the back buffer only while no render texture
// is set. The picture is stretched to the destination's size with nearest filtering, and
// unsuitable arguments are ignored silently.
void GLRender::CopyBackBuffer(IImage* image) {
    auto* destination = image != nullptr && image->GetTypeId() == kRenderTextureTypeId
                            ? dynamic_cast<GLRenderTexture*>(image)
                            : nullptr;
    // Copying a target onto itself is refused, as Direct3D refuses overlapping copies.
    if (context_ == nullptr || destination == nullptr || destination == target_ ||
        images_.count(destination) == 0) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      target_ != nullptr ? target_->framebuffer() : gl_->backFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination->framebuffer());
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, TargetWidth(), TargetHeight(), 0, 0, destination->GetWidth(),
                      destination->GetHeight(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    ApplyTarget();
}

// Removes the renderer's pointers to an image, so that no later draw reaches it. If it was the
// current target, drawing returns to the back buffer with a full viewport, just as
// SetRenderTarget(nullptr) would do.
void GLRender::ForgetImage(GLTexture* image) {
    images_.erase(image);
    if (texture_ == image) texture_ = nullptr;
    if (target_ == image) {
        target_ = nullptr;
        viewport_ = {0, 0, backWidth_, backHeight_};
        if (context_ != nullptr) ApplyTarget();
    }
}

// The common path of the six public draw calls. The caller's arrays are copied into the shared
// buffers before it returns, so they may live on the stack, as the corners in draw2d.cpp do.
void GLRender::Draw(Format format, unsigned int mode, const void* vertices,
                    std::int32_t vertexCount, const std::uint16_t* indices,
                    std::int32_t indexCount) {
    if (context_ == nullptr || vertices == nullptr || indices == nullptr || vertexCount <= 0 ||
        indexCount <= 0) {
        return;
    }
    // An index past the vertices would read beyond the caller's array: the call is
    // refused whole, as Direct3D's runtime refuses it.
    if (!IndicesInRange(indices, indexCount, vertexCount)) return;
    // Indexed by Format, in the same order as the layouts in CreatePipeline.
    static constexpr std::size_t kStrides[3] = {sizeof(VertexL), sizeof(VertexT), sizeof(VertexTL)};
    const int slot = static_cast<int>(format);
    glBindVertexArray(gl_->arrays[slot]);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    // glBufferData gives the buffer new storage for each draw, so the driver need not wait until
    // an earlier draw has finished reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kStrides[slot] * vertexCount), vertices,
                 GL_STREAM_DRAW);
    // Lands in the shared index buffer, which the vertex array bound above carries with it.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(std::uint16_t) * indexCount), indices,
                 GL_STREAM_DRAW);
    glUniform1i(gl_->useTexture, texture_ != nullptr ? 1 : 0);
    // The opaque-draw shortcut (gl_tuning.h).
    const bool blend = state_.blendEnabled() && !BlendChangesNothing(format, vertices, vertexCount);
    if (blend != blendUnitOn_) SetBlendUnit(blend);
    glDrawElements(mode, indexCount, GL_UNSIGNED_SHORT, nullptr);
    // The flush every few draws (gl_tuning.h).
    if (batches_.Drawn()) glFlush();
}

// The public calls differ in vertex format and in indices per primitive: two for a line, three for
// a triangle. The four lines of FrameRect thus pass 8 indices, and its two-triangle counterpart
// FillRect passes 6.
void GLRender::DrawLinesTL(const VertexTL* vertices, const std::uint16_t* indices,
                           std::int32_t vertexCount, std::int32_t lineCount) {
    Draw(Format::kTL, GL_LINES, vertices, vertexCount, indices, lineCount * 2);
}

void GLRender::DrawLinesT(const VertexT* vertices, const std::uint16_t* indices,
                          std::int32_t vertexCount, std::int32_t lineCount) {
    Draw(Format::kT, GL_LINES, vertices, vertexCount, indices, lineCount * 2);
}

void GLRender::DrawLinesL(const VertexL* vertices, const std::uint16_t* indices,
                          std::int32_t vertexCount, std::int32_t lineCount) {
    Draw(Format::kL, GL_LINES, vertices, vertexCount, indices, lineCount * 2);
}

void GLRender::DrawTrianglesTL(const VertexTL* vertices, const std::uint16_t* indices,
                               std::int32_t vertexCount, std::int32_t triangleCount) {
    Draw(Format::kTL, GL_TRIANGLES, vertices, vertexCount, indices, triangleCount * 3);
}

void GLRender::DrawTrianglesT(const VertexT* vertices, const std::uint16_t* indices,
                              std::int32_t vertexCount, std::int32_t triangleCount) {
    Draw(Format::kT, GL_TRIANGLES, vertices, vertexCount, indices, triangleCount * 3);
}

void GLRender::DrawTrianglesL(const VertexL* vertices, const std::uint16_t* indices,
                              std::int32_t vertexCount, std::int32_t triangleCount) {
    Draw(Format::kL, GL_TRIANGLES, vertices, vertexCount, indices, triangleCount * 3);
}

// Expects a format with one floating-point conversion, since a single double is passed. The text
// is cut at 255 characters plus the terminator.
void GLRender::DrawNumber(std::int32_t x, std::int32_t y, const char* format, float value,
                          Color32 colour) {
    if (format == nullptr) return;
    char text[256];
    // Bounded, unlike sprintf: a long result is cut rather than overrunning the buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
#pragma GCC diagnostic pop
    DrawText(x, y, text, colour);
}

// Collects one quad per visible glyph and draws them in batches. (x, y) is the top left of the
// first line, so the baseline lies one ascent below y. Without a loaded font nothing is drawn.
void GLRender::DrawText(std::int32_t x, std::int32_t y, const char* text, Color32 colour) {
    if (context_ == nullptr || text == nullptr || !atlas_->loaded()) return;
    std::vector<VertexTL> quads;
    const auto flush = [&] {
        DrawGlyphs(quads.data(), static_cast<std::int32_t>(quads.size() / 4));
        quads.clear();
    };
    std::int32_t penX = x;
    std::int32_t baseline = y + atlas_->ascent();
    const float side = static_cast<float>(GlyphAtlas::kSide);
    for (std::size_t i = 0; text[i] != '\0';) {
        // Advances i past the character it decodes; the loop header has no step of its own.
        const std::uint32_t codepoint = NextCodepoint(text, i);
        if (codepoint == '\r' || codepoint == '\n') {
            // A carriage return followed by a line feed counts as one line break.
            if (codepoint == '\r' && text[i] == '\n') ++i;
            penX = x;
            baseline += atlas_->lineHeight();
            continue;
        }
        const GlyphAtlas::Glyph* glyph = atlas_->Find(codepoint);
        if (glyph == nullptr) {
            // The atlas is full: draw what it holds, then start it afresh.
            flush();
            // Has to follow the flush, because the queued quads hold coordinates into the old
            // contents. A glyph that cannot be had even from the emptied atlas is skipped without
            // moving the pen.
            atlas_->Clear();
            glyph = atlas_->Find(codepoint);
            if (glyph == nullptr) continue;
        }
        // A glyph without pixels, such as a space, just moves the pen.
        if (glyph->width > 0 && glyph->height > 0) {
            // Corners sit half a pixel out, so each atlas texel lands on one pixel centre.
            const float left = static_cast<float>(penX + glyph->left) - 0.5f;
            const float top = static_cast<float>(baseline + glyph->top) - 0.5f;
            // A glyph 8 wide at x = 10 spans 9.5 to 17.5; the vertex shader's 0.5 turns that into
            // 10 to 18, exactly the pixels 10 to 17.
            const float right = left + static_cast<float>(glyph->width);
            const float bottom = top + static_cast<float>(glyph->height);
            const float u0 = glyph->atlasX / side, v0 = glyph->atlasY / side;
            const float u1 = (glyph->atlasX + glyph->width) / side;
            const float v1 = (glyph->atlasY + glyph->height) / side;
            quads.push_back({left, top, 0, 1, colour, u0, v0});
            quads.push_back({right, top, 0, 1, colour, u1, v0});
            quads.push_back({left, bottom, 0, 1, colour, u0, v1});
            quads.push_back({right, bottom, 0, 1, colour, u1, v1});
            // Indices are 16 bits wide. 65532 vertices are 16383 quads with 65531 as the highest
            // index, so flushing here keeps the numbers from wrapping.
            if (quads.size() >= 65532) flush();
        }
        penX += glyph->advance;
    }
    flush();
}

// Brings the atlas texture up to date and draws the quads from it. The upload has to precede the
// draw, as the quads may use glyphs added since the last one.
void GLRender::DrawGlyphs(const VertexTL* vertices, std::int32_t quadCount) {
    if (quadCount <= 0) return;
    const RectI dirty = atlas_->TakeDirty();
    glBindTexture(GL_TEXTURE_2D, gl_->atlas);
    if (!gl_->atlasStored) {
        // Storage comes with the first text drawn (most runs draw none), all of it at once.
        const std::vector<std::uint8_t>& pixels = atlas_->pixels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::kSide, GlyphAtlas::kSide, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.empty() ? nullptr : pixels.data());
        gl_->atlasStored = true;
    } else if (dirty.right > dirty.left && dirty.bottom > dirty.top && !atlas_->pixels().empty()) {
        // Source rows are a full atlas width apart although only the dirty width is copied. The
        // value returns to 0 afterwards because the other uploads pass tightly packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GlyphAtlas::kSide);
        const std::size_t offset =
            (static_cast<std::size_t>(dirty.top) * GlyphAtlas::kSide + dirty.left) * 4;
        glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.left, dirty.top, dirty.right - dirty.left,
                        dirty.bottom - dirty.top, GL_RGBA, GL_UNSIGNED_BYTE,
                        atlas_->pixels().data() + offset);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    std::vector<std::uint16_t> indices;
    indices.reserve(static_cast<std::size_t>(quadCount) * 6);
    for (std::int32_t q = 0; q < quadCount; ++q) {
        // Quad 2 starts at vertex 8 and yields the indices 8, 9, 10, 10, 9, 11.
        const auto base = static_cast<std::uint16_t>(q * 4);
        for (std::uint16_t corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<std::uint16_t>(base + corner));
        }
    }
    // Text is an alpha-blended overlay whatever the game's states are, and it
    // leaves them as they were.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // This also stops depth writes, so text leaves the depth buffer untouched.
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glUniform1i(gl_->flat, 0);
    glBindSampler(0, gl_->textSampler);

    glBindVertexArray(gl_->arrays[static_cast<int>(Format::kTL)]);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(VertexTL) * quadCount * 4),
                 vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(std::uint16_t) * indices.size()), indices.data(),
                 GL_STREAM_DRAW);
    glUniform1i(gl_->useTexture, 1);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Puts back the texture, the sampler and the states changed above. The scissor was not
    // touched, so text is clipped to the viewport like any other draw.
    ApplyState();
}

void GLRender::SetFont(const FontDesc& font) {
    // On failure the previous font stays usable.
    atlas_->Load(font);
}

// Like the setters below, returns the previous value so that a caller can restore it. Without a
// context the value is just recorded, and Init resets state_ before applying it.
std::int32_t GLRender::SetBlendMode(std::int32_t mode) {
    const std::int32_t previous = state_.SetBlendMode(mode);
    if (context_ != nullptr) ApplyState();
    return previous;
}

std::int32_t GLRender::SetCullMode(std::int32_t mode) {
    const std::int32_t previous = state_.SetCullMode(mode);
    if (context_ != nullptr) ApplyState();
    return previous;
}

std::int32_t GLRender::SetDepthMode(std::int32_t bits) {
    const std::int32_t previous = state_.SetDepthMode(bits);
    if (context_ != nullptr) ApplyState();
    return previous;
}

std::int32_t GLRender::SetFillMode(std::int32_t mode) {
    const std::int32_t previous = state_.SetFillMode(mode);
    if (context_ != nullptr) ApplyState();
    return previous;
}

// Changes the sampler alone; blend, cull and depth settings need no refresh.
std::int32_t GLRender::SetMinFilter(std::int32_t filter) {
    const std::int32_t previous = state_.SetMinFilter(filter);
    if (context_ != nullptr) ApplySampler();
    return previous;
}

std::int32_t GLRender::SetMagFilter(std::int32_t filter) {
    const std::int32_t previous = state_.SetMagFilter(filter);
    if (context_ != nullptr) ApplySampler();
    return previous;
}

// Mode 4 also affects blending, since BlendChangesNothing reads the mode afresh at each draw.
std::int32_t GLRender::SetAddressMode(std::int32_t mode) {
    const std::int32_t previous = state_.SetAddressMode(mode);
    if (context_ != nullptr) ApplySampler();
    return previous;
}

// Reads RGBA bytes, 4 per pixel. Targets store their top row first, so the picture comes out
// upright without reversing the rows. The closing ApplyTarget undoes the changed read binding.
Picture GLRender::ReadFramebuffer(unsigned int framebuffer, std::int32_t width,
                                  std::int32_t height) {
    Picture picture;
    if (context_ == nullptr) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    ApplyTarget();
    return picture;
}

// Reads the back buffer even while a render texture is the target. Its alpha holds what clears and
// blending left there, so each fourth byte is set to 255 to make the picture opaque.
Picture GLRender::CaptureBackBuffer() {
    if (context_ == nullptr) return {};
    Picture picture = ReadFramebuffer(gl_->backFramebuffer, backWidth_, backHeight_);
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

// Keeps the texture's alpha, unlike CaptureBackBuffer. Null, another kind of image or one not
// registered here gives an empty picture.
Picture GLRender::ReadRenderTexture(IImage* image) {
    auto* texture = image != nullptr && image->GetTypeId() == kRenderTextureTypeId
                        ? dynamic_cast<GLRenderTexture*>(image)
                        : nullptr;
    if (context_ == nullptr || texture == nullptr || images_.count(texture) == 0) return {};
    return ReadFramebuffer(texture->framebuffer(), texture->GetWidth(), texture->GetHeight());
}

}  // namespace pemrok::graphics
