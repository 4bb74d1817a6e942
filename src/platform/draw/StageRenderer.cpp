// platform/draw/StageRenderer.cpp
#include "platform/draw/StageRenderer.h"

#include "platform/display/Stage.h"

namespace platform::draw {

void StageRenderer::draw(display::Stage& stage, device::Renderer& renderer) {
    renderer.beginFrame(stage.get_stageWidth(), stage.get_stageHeight(), stage.color);
    renderer.endFrame();
}

} // namespace platform::draw
