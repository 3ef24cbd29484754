/*
 * Owns the framebuffers the scene is drawn into and copies the finished colour to the window's
 * framebuffer. ensure() picks one of three routes that bind() and finish() then follow: samples
 * resolved straight into the window, samples resolved into a plain image that is then copied, or
 * the plain image alone. It has to succeed before the other two are called. The stored size,
 * sample count and route act as its cache key, so repeating the same request builds nothing.
 */
#include "platform/render/RenderTarget.hpp"

namespace kv {

RenderTarget::~RenderTarget() { release(); }

void RenderTarget::release() {
    GLuint fbos[] = {msFbo_, fbo_};
    GLuint rbs[] = {msColor_, msDepth_, color_, depth_};
    for (GLuint f : fbos)
        if (f) glDeleteFramebuffers(1, &f);
    for (GLuint r : rbs)
        if (r) glDeleteRenderbuffers(1, &r);
    msFbo_ = msColor_ = msDepth_ = fbo_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
    // No request for zero or more samples matches -1, so the next ensure() rebuilds, also after a
    // failed attempt. directRefused_ is not reset here: the driver's refusal has to outlive the
    // buffers.
    samples_ = -1;
    granted_ = 0;
    direct_ = false;
}

static GLuint renderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    return rb;
}

namespace {
// Leaves framebuffer 0 bound, so ensure() asks for the format before it binds msFbo_.
GLenum windowColorFormat() {
    GLint alpha = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    return alpha > 0 ? GL_RGBA8 : GL_RGB8;
}
}  // namespace

bool RenderTarget::ensure(glm::ivec2 size, int samples, glm::ivec2 windowSize) {
    // A multisampled image of the window's own size resolves straight into the window: a resolve
    // into a second image and a copy from there would pass over every pixel twice more.
    const bool direct = samples > 0 && size == windowSize && !directRefused_;
    if (size == size_ && samples == samples_ && direct == direct_) return true;
    release();
    size_ = size;
    samples_ = samples;
    direct_ = direct;
    directChecked_ = false;
    // A multisample resolve needs one colour format on both sides: the window's own when it
    // resolves there (usually without alpha), else the single-sampled image's.
    if (samples > 0) {
        const GLenum format = direct ? windowColorFormat() : GL_RGBA8;
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        msColor_ = renderbuffer(format, size, samples);
        // Reads the renderbuffer that is still bound, so this must come before the depth buffer
        // takes over the binding.
        glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &granted_);
        msDepth_ = renderbuffer(GL_DEPTH24_STENCIL8, size, samples);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            release();
            return false;
        }
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return true;
        }
    }
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    color_ = renderbuffer(GL_RGBA8, size, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    // With samples, depth stays in msDepth_ and this image receives resolved colour alone.
    if (samples <= 0) {
        depth_ = renderbuffer(GL_DEPTH24_STENCIL8, size, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) release();
    return ok;
}

void RenderTarget::bind() { glBindFramebuffer(GL_FRAMEBUFFER, samples_ > 0 ? msFbo_ : fbo_); }

void RenderTarget::finish(glm::ivec2 windowSize) {
    if (direct_) {
        // GL errors stay queued until read; older ones are drained so the check below sees just
        // this blit's.
        if (!directChecked_)
            while (glGetError() != GL_NO_ERROR) {
            }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // A driver that will not resolve into its window says so once; from then on the samples
        // go through an image of our own.
        if (!directChecked_) {
            directChecked_ = true;
            // The next ensure() then computes direct as false, which no longer equals direct_, and
            // rebuilds with the second image even at an unchanged size.
            if (glGetError() != GL_NO_ERROR) directRefused_ = true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // GL ES cannot scale while resolving samples, so the resolve keeps the size and the copy below
    // stretches, as from 960x540 to 1280x720.
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      size_ == windowSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace kv
