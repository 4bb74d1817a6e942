// support/SpriteAnimation.h
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "lang/Function.h"
#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace com::dravik {

// Shows one cell of a sprite sheet, centred on the origin, and steps through named frame
// sequences (columns of the current row) at their frame rates. Views derive from it, register
// their animations in their constructors and play one; systems call update, play and activeId by name.
class SpriteAnimation : public platform::display::Sprite {
    LANG_CLASS(SpriteAnimation)
    // A frame list is shared, not copied: the table entry and activeAnimation are one list.
    using Frames = std::shared_ptr<const std::vector<int32_t>>;
    struct Animation {
        std::optional<std::string> id; // a null id never matches
        Frames frames;
        int32_t fps = 16;
        bool loop = false;
    };

    SpriteAnimation(const lang::Ref<platform::display::BitmapData>& bmd, int32_t spriteWidth, int32_t spriteHeight,
                    int32_t spriteScale = 1);

    // A new frame list of these sheet columns.
    static Frames frames(std::initializer_list<int32_t> columns) {
        return std::make_shared<const std::vector<int32_t>>(columns);
    }

    // In the order update reads them: the fields of every update share a cache line, those of a
    // frame step follow.
    std::optional<std::string> activeId; // null: nothing selected, update does nothing
    bool isPlaying = false;
    double timeSinceLastFrame = 0.0; // seconds
    double activeTimePerFrame = 0.0; // seconds
    Frames activeAnimation;
    int32_t currentFrame = 0;
    int32_t currentColumn = 0;
    int32_t currentRow = 0;
    bool activeLoop = false;
    int32_t spriteWidth;
    int32_t spriteHeight;
    int32_t spriteScale;
    int32_t activeFps = 0;
    lang::Ref<platform::display::Bitmap> bmp;    // the sheet, scaled, moved for the current cell
    lang::Function<void()> onLoopAnimation;      // called after every step that leaves it playing
    lang::Function<void()> onEndAnimation;       // called once, when a non-looping animation ends
    std::optional<std::string> defaultAnimation; // played when the selected animation ends
    lang::Ref<platform::display::BitmapData> bmd;
    lang::Ref<platform::display::Shape> maskShape; // one scaled cell around the origin, invisible
    std::vector<Animation> spriteSheet;            // in the order added; ids need not be unique

    virtual void setLoop(bool loop);
    // A rate of 0 gives an infinite time per frame, a negative one steps on every update.
    virtual void setSpeed(int32_t fps);
    // One frame step without callbacks; then playing unless stop.
    virtual void continueAnimation(bool stop = false);
    virtual void next();
    virtual void stop();
    // Advances at most one frame; allocates nothing.
    virtual void update(double time);
    // Selects the last entry of that id; keeps the selection when none matches.
    virtual void play(std::optional<std::string> id);
    virtual void addAnimation(const std::optional<std::string>& id, Frames frames, int32_t fps = 16, bool loop = false);

private:
    // The frame step of update, apart from the checks that most updates end with.
    [[gnu::noinline]] void step();
    // Moves to the next frame; at the end of a non-looping list the frame stays and, when
    // endStops, playing stops.
    void advanceFrame(bool endStops);
    // Puts the current cell under the mask.
    void showFrame();
    // Reports a sheet without every cell that the animations added so far show.
    void checkSheet();

    size_t m_sheetChecked = 0; // animations already checked against the sheet
};

} // namespace com::dravik
