// platform/draw/StageRenderer.cpp
#include "platform/draw/StageRenderer.h"

#include "platform/display/Stage.h"
#include "platform/draw/Painter.h"
#include "platform/draw/Transform.h"

namespace platform::draw {

namespace {

// The mask's bounds on the stage; null when it shows nothing, so nothing of the maskee shows.
std::optional<device::Rect> maskBounds(const display::DisplayObject& object, const display::DisplayObject& mask,
                                       const device::Affine& parent) {
    auto bounds = mask.getLocalBounds();
    if (!bounds) {
        return std::nullopt;
    }
    // A sibling mask (the usual case) shares the parent's transform, which the walk already holds.
    const device::Affine toStage =
        mask.get_parent() == object.get_parent() ? concat(parent, mask.localTransform()) : mask.concatenatedTransform();
    // A rotated or irregular mask therefore clips to its surrounding box, not to its outline.
    return transformBounds(toStage, *bounds);
}

} // namespace

void StageRenderer::draw(display::Stage& stage, device::Renderer& renderer) {
    renderer.beginFrame(stage.get_stageWidth(), stage.get_stageHeight(), stage.color);
    Painter painter(renderer,
                    {0, 0, static_cast<double>(stage.get_stageWidth()), static_cast<double>(stage.get_stageHeight())});
    // The painter is new and has sent no clip yet, so this call does reach the renderer and the
    // frame starts unclipped.
    painter.clip(std::nullopt);
    walk(stage, device::Affine{}, 1.0, std::nullopt, painter);
    renderer.endFrame();
}

void StageRenderer::walk(display::DisplayObject& object, const device::Affine& parent, double parentAlpha,
                         const std::optional<device::Rect>& clip, Painter& painter) {
    if (!object.visible || object.isMask()) {
        return;
    }
    // Alphas multiply down the tree: 0.5 within 0.5 draws at 0.25. At 0 the whole subtree is left
    // out, since no child can raise the product again.
    const double alpha = parentAlpha * object.alpha;
    if (alpha <= 0) {
        return;
    }
    const device::Affine transform = concat(parent, object.localTransform());
    std::optional<device::Rect> innerClip = clip;
    if (const auto& mask = object.get_mask()) {
        // Takes the parent's transform, not the object's own, because a sibling mask is placed in
        // the parent's coordinates and does not move with the object it masks.
        auto bounds = maskBounds(object, *mask, parent);
        if (!bounds) {
            return;
        }
        innerClip = clip ? intersect(*clip, *bounds) : *bounds;
        // The children would be drawn within this same clip, so an empty one ends the whole
        // subtree.
        if (innerClip->width <= 0 || innerClip->height <= 0) {
            return;
        }
    }
    // Set again for each object, because the subtree drawn before it may have left a narrower clip
    // in force. The object's own content goes first, so its children cover it.
    painter.clip(innerClip);
    object.drawContent(painter, transform, alpha);
    if (auto* container = object.asContainer()) {
        for (auto* child = container->firstChild(); child;
             child = display::DisplayObjectContainer::nextSibling(child)) {
            // Children receive innerClip, while this object's siblings are walked with the
            // caller's clip, so nothing has to be restored on the way back.
            walk(*child, transform, alpha, innerClip, painter);
        }
    }
}

} // namespace platform::draw
