/*
 * Draw and Capture both go through Start, which builds the context and then the renderer once and
 * remembers success or failure, so a failed start is not tried again. Draw makes the context
 * current each time, since another may have taken its place.
 */
#include "platform/desktop/OffscreenRenderer.h"

#include "platform/desktop/EglContext.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Gl.h"

namespace platform {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() {
    // The renderer's GL objects belong to this context, so it is current while they go and
    // outlives them.
    if (context_) context_->MakeCurrent();
    frame_.reset();
    context_.reset();
}

bool OffscreenRenderer::Start(std::string& error) {
    if (frame_) return true;
    if (!failure_.empty()) {
        error = failure_;
        return false;
    }
    std::string why;
    context_ = EglContext::Create(why);
    if (context_) frame_ = FrameRenderer::Create(why);
    if (!frame_) {
        context_.reset();
        failure_ = "no offscreen drawing: " + why;
        error = failure_;
        return false;
    }
    return true;
}

bool OffscreenRenderer::Draw(const Engine& engine, std::string& error) {
    if (!Start(error)) return false;
    context_->MakeCurrent();
    frame_->Draw(engine);
    return true;
}

void OffscreenRenderer::Finish() {
    if (frame_) glFinish();
}

bool OffscreenRenderer::Capture(const Engine& engine, RgbImage& image, std::string& error) {
    return Draw(engine, error) && frame_->Read(image, error);
}

}  // namespace platform
