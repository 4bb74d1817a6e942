// support/SpriteAnimation.cpp
#include "support/SpriteAnimation.h"

#include <algorithm>
#include <limits>
#include <utility>
#include "lang/Class.h"
#include "lang/Trace.h"
#include "lang/Registration.h"
#include "lang/StringMap.h"
#include "support/ImageSizeReport.h"

namespace com::dravik {

namespace {

// Cell arithmetic is 32-bit integer arithmetic, wrapping rather than undefined on overflow.
int32_t times(int32_t a, int32_t b) {
    // Unsigned multiplication wraps where signed overflow would be undefined: 65536 times 65536
    // gives 0.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A null list counts as empty, so callers need no separate null test.
size_t lengthOf(const SpriteAnimation::Frames& frames) {
    return frames ? frames->size() : 0;
}

} // namespace

// Builds the scaled sheet and a mask the size of one cell, both as children so that they move with
// this sprite. A 16 x 24 cell at scale 2 gives a 32 x 48 mask starting at (-16, -24). No cell is
// selected here; the sheet is first positioned by showFrame, through play or a frame step.
SpriteAnimation::SpriteAnimation(const lang::Ref<platform::display::BitmapData>& bmd, int32_t spriteWidth,
                                 int32_t spriteHeight, int32_t spriteScale)
    : spriteWidth(spriteWidth)
    , spriteHeight(spriteHeight)
    , spriteScale(spriteScale)
    , bmp(lang::make<platform::display::Bitmap>(bmd))
    , bmd(bmd)
    , maskShape(lang::make<platform::display::Shape>()) {
    bmp->scaleY = spriteScale;
    bmp->scaleX = spriteScale;
    addChild(bmp);
    const double cellWidth = times(spriteWidth, spriteScale);
    const double cellHeight = times(spriteHeight, spriteScale);
    platform::display::Graphics& g = *maskShape->graphics;
    g.lineStyle();
    g.beginFill(0xFF0000, 1.0);
    g.drawRect(-cellWidth * 0.5, -cellHeight * 0.5, cellWidth, cellHeight);
    g.endFill();
    maskShape->visible = false;
    addChild(maskShape);
    bmp->set_mask(maskShape);
}

void SpriteAnimation::setLoop(bool loop) {
    activeLoop = loop;
}

void SpriteAnimation::setSpeed(int32_t fps) {
    activeFps = fps;
    // The zero case avoids a division by zero and makes a time that no finite sum reaches. play
    // differs: an entry with fps 0 gets a frame time of 0 and steps on every update.
    activeTimePerFrame = fps == 0 ? std::numeric_limits<double>::infinity() : 1.0 / fps;
}

// Works on a stopped animation too. Passing false to advanceFrame means the end of a non-looping
// list holds its last frame, and the flag below alone decides whether playing goes on.
void SpriteAnimation::continueAnimation(bool stop) {
    if (activeId) {
        timeSinceLastFrame = 0.0;
        advanceFrame(false);
        showFrame();
    }
    isPlaying = !stop;
}

void SpriteAnimation::next() {
    continueAnimation(true);
}

// Keeps the frame and the gathered time and calls nothing: onEndAnimation and defaultAnimation are
// handled in step, which update no longer reaches.
void SpriteAnimation::stop() {
    isPlaying = false;
}

void SpriteAnimation::update(double time) {
    if (!activeId || !isPlaying) {
        return;
    }
    timeSinceLastFrame += time;
    // At 16 fps a frame lasts 0.0625 s, so updates of 0.04 s give 0.04, which waits, then 0.08,
    // which steps. A sum of exactly 0 also steps, whatever the rate.
    if (timeSinceLastFrame != 0.0 && timeSinceLastFrame < activeTimePerFrame) {
        return;
    }
    step();
}

void SpriteAnimation::step() {
    timeSinceLastFrame = 0.0; // at most one frame per update: the rest is dropped
    advanceFrame(true);
    showFrame();
    lang::Ref<SpriteAnimation> self; // taken before a callback, which may drop the last other reference
    // advanceFrame has just cleared isPlaying if a non-looping list ran out, so this tells an
    // ordinary step from the end.
    if (isPlaying) {
        if (onLoopAnimation) {
            self = lang::keepAlive(this);
            lang::Function<void()> callback = onLoopAnimation; // the callback may replace the field
            callback();
        }
    } else if (onEndAnimation) {
        self = lang::keepAlive(this);
        // The field is emptied before the call, so the callback runs once and a new onEndAnimation
        // it sets is not wiped afterwards.
        std::exchange(onEndAnimation, nullptr)();
    }
    // Read again after the callbacks: an end callback that calls play prevents the default, while
    // a loop callback that calls stop brings it on.
    if (!isPlaying && defaultAnimation) {
        play(defaultAnimation);
    }
}

// Selects by id, then restarts at the first frame of the list. Without a match the old list, frame
// and rate stay, but playing resumes and the callbacks are still cleared. timeSinceLastFrame is
// not reset, so the first frame may be shorter by the time already gathered.
void SpriteAnimation::play(std::optional<std::string> id) {
    // A changed entry count triggers the check, so repeated play calls do not scan the whole
    // table.
    if (m_sheetChecked != spriteSheet.size()) {
        checkSheet();
    }
    // Every entry is visited, so of repeated ids the last one wins.
    for (const Animation& entry : spriteSheet) {
        if (!entry.id || !id || *entry.id != *id) {
            continue;
        }
        activeId = id;
        activeAnimation = entry.frames;
        currentFrame = 0;
        currentColumn = lengthOf(entry.frames) > 0 ? (*entry.frames)[0] : 0;
        activeFps = entry.fps;
        activeLoop = entry.loop;
        activeTimePerFrame = activeFps > 0 ? 1.0 / activeFps : 0.0;
    }
    // Covers an empty or null list as well as no selection so far. Clearing activeId makes update
    // return at once, although isPlaying is set to true below.
    if (lengthOf(activeAnimation) == 0) {
        lang::trace("NO ANIMATION " + activeId.value_or("null"),
                    {"SpriteAnimation", 97, "com.dravik.SpriteAnimation", "play"});
        activeId = std::nullopt;
    }
    showFrame();
    isPlaying = true;
    // Callbacks belong to one run of an animation, so they have to be set after play, not before.
    onEndAnimation = nullptr;
    onLoopAnimation = nullptr;
}

// Only adds to the table; an animation already playing keeps its own list and rate. Adding a known
// id again makes the new entry the one that the next play selects.
void SpriteAnimation::addAnimation(const std::optional<std::string>& id, Frames frames, int32_t fps, bool loop) {
    spriteSheet.push_back({id, std::move(frames), fps, loop});
}

void SpriteAnimation::advanceFrame(bool endStops) {
    // Signed, so that an empty list gives length - 1 = -1 and not a huge unsigned number.
    const auto length = static_cast<int64_t>(lengthOf(activeAnimation));
    // With columns 4, 5, 6 the frame goes 0, 1, 2; the next move returns to frame 0 and column 4
    // when looping, and otherwise stays at 2.
    if (currentFrame < length - 1) {
        ++currentFrame;
    } else if (activeLoop) {
        currentFrame = 0;
    } else if (endStops) {
        isPlaying = false;
    }
    // The range test matters because currentFrame and activeAnimation can be set from outside, for
    // example to a shorter list; column 0 then stands in.
    currentColumn = currentFrame >= 0 && currentFrame < length ? (*activeAnimation)[currentFrame] : 0;
}

void SpriteAnimation::showFrame() {
    const double cellWidth = times(spriteScale, spriteWidth);
    const double cellHeight = times(spriteScale, spriteHeight);
    // The sheet moves left until the wanted column lies under the mask. Column 3 of 16-pixel cells
    // at scale 2 gives -96 - 16 = -112, so that column spans -16 to 16.
    bmp->x = -static_cast<double>(times(times(currentColumn, spriteWidth), spriteScale)) + cellWidth * -0.5;
    bmp->y = -static_cast<double>(times(times(currentRow, spriteHeight), spriteScale)) + cellHeight * -0.5;
}

void SpriteAnimation::checkSheet() {
    // Noted before the early return, so a sheet with unusable cell sizes is not looked at again on
    // each play.
    m_sheetChecked = spriteSheet.size();
    if (spriteWidth <= 0 || spriteHeight <= 0) {
        return;
    }
    int64_t columns = 0;
    for (const Animation& entry : spriteSheet) {
        if (!entry.frames) {
            continue;
        }
        for (int32_t column : *entry.frames) {
            // Columns count from 0, so the highest one plus 1 is the number needed. Widening first
            // keeps the largest 32-bit column from overflowing.
            columns = std::max<int64_t>(columns, int64_t{column} + 1);
        }
    }
    if (columns > 0) {
        // Sizes are in unscaled sheet pixels, and rows are counted up to the current one. Highest
        // column 5 and row 1 with 16 x 24 cells need 6 * 16 = 96 by 2 * 24 = 48.
        ImageSizeReport::check(bmd.get(), columns * spriteWidth, (int64_t{currentRow} + 1) * spriteHeight);
    }
}

} // namespace com::dravik

// By name a frame list is a list of Ints (null stays null), and an entry of the sheet a map of its
// id, frames, fps and loop.
namespace {

using com::dravik::SpriteAnimation;

lang::Dynamic framesToDynamic(const SpriteAnimation::Frames& frames) {
    return frames ? lang::detail::toDynamic(*frames) : lang::Dynamic();
}

SpriteAnimation::Frames framesFromDynamic(const lang::Dynamic& frames) {
    if (frames.isNull()) {
        return nullptr;
    }
    // Makes a new list, so one set by name is not shared with any table entry.
    return std::make_shared<const std::vector<int32_t>>(lang::detail::fromDynamic<std::vector<int32_t>>(frames));
}

lang::Dynamic activeAnimationByName(const SpriteAnimation& view) {
    return framesToDynamic(view.activeAnimation);
}

void setActiveAnimationByName(SpriteAnimation& view, const lang::Dynamic& frames) {
    view.activeAnimation = framesFromDynamic(frames);
}

// Returns a newly built array of new maps. Adding to it or editing an entry does not reach the
// view until the array is assigned back.
lang::Ref<lang::Array> spriteSheetByName(const SpriteAnimation& view) {
    auto sheet = lang::make<lang::Array>();
    for (const SpriteAnimation::Animation& animation : view.spriteSheet) {
        auto entry = lang::make<lang::StringMap>();
        entry->set("id", animation.id);
        entry->set("frames", framesToDynamic(animation.frames));
        entry->set("fps", animation.fps);
        entry->set("loop", animation.loop);
        sheet->items.emplace_back(entry);
    }
    return sheet;
}

// The new table is complete before it replaces the old one, so a bad item throws and leaves the
// view's sheet as it was. A null array empties the sheet; the active list survives because it is
// held separately.
void setSpriteSheetByName(SpriteAnimation& view, const lang::Ref<lang::Array>& sheet) {
    std::vector<SpriteAnimation::Animation> animations;
    for (const lang::Dynamic& item : sheet ? sheet->items : std::vector<lang::Dynamic>()) {
        lang::Ref<lang::StringMap> entry = item.as<lang::StringMap>();
        if (!entry) {
            throw lang::Error(lang::kInvalidCast);
        }
        animations.push_back({entry->get("id").asOptionalString(), framesFromDynamic(entry->get("frames")),
                              entry->get("fps").asInt(), entry->get("loop").asBool()});
    }
    view.spriteSheet = std::move(animations);
}

void addAnimationByName(SpriteAnimation& view, const std::optional<std::string>& id, const lang::Dynamic& frames,
                        int32_t fps, bool loop) {
    view.addAnimation(id, framesFromDynamic(frames), fps, loop);
}

} // namespace

// The spriteSheet, activeAnimation and addAnimation names go through the converters above, since
// their frame lists are shared pointers. The false and the 16, false repeat default arguments from
// the header and must change with them.
LANG_REGISTER(com::dravik::SpriteAnimation, "com.dravik.SpriteAnimation", platform::display::Sprite, [](auto& c) {
    c.template field<&SpriteAnimation::bmd>("bmd")
        .template field<&SpriteAnimation::bmp>("bmp")
        .template field<&SpriteAnimation::maskShape>("maskShape")
        .template property<&spriteSheetByName, &setSpriteSheetByName>("spriteSheet")
        .template field<&SpriteAnimation::spriteWidth>("spriteWidth")
        .template field<&SpriteAnimation::spriteHeight>("spriteHeight")
        .template field<&SpriteAnimation::spriteScale>("spriteScale")
        .template field<&SpriteAnimation::activeId>("activeId")
        .template property<&activeAnimationByName, &setActiveAnimationByName>("activeAnimation")
        .template field<&SpriteAnimation::activeFps>("activeFps")
        .template field<&SpriteAnimation::activeLoop>("activeLoop")
        .template field<&SpriteAnimation::currentColumn>("currentColumn")
        .template field<&SpriteAnimation::currentRow>("currentRow")
        .template field<&SpriteAnimation::currentFrame>("currentFrame")
        .template field<&SpriteAnimation::isPlaying>("isPlaying")
        .template field<&SpriteAnimation::timeSinceLastFrame>("timeSinceLastFrame")
        .template field<&SpriteAnimation::activeTimePerFrame>("activeTimePerFrame")
        .template field<&SpriteAnimation::onEndAnimation>("onEndAnimation")
        .template field<&SpriteAnimation::onLoopAnimation>("onLoopAnimation")
        .template field<&SpriteAnimation::defaultAnimation>("defaultAnimation")
        .template method<&SpriteAnimation::setLoop>("setLoop")
        .template method<&SpriteAnimation::setSpeed>("setSpeed")
        .template method<&SpriteAnimation::continueAnimation, false>("continueAnimation")
        .template method<&SpriteAnimation::next>("next")
        .template method<&SpriteAnimation::stop>("stop")
        .template method<&SpriteAnimation::update>("update")
        .template method<&SpriteAnimation::play>("play")
        .template method<&addAnimationByName, 16, false>("addAnimation");
})
