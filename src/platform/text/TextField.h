// platform/text/TextField.h
#pragma once

#include <string>
#include <vector>
#include "platform/device/Pixels.h"
#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"

namespace platform::text {

// Text in a box of fieldWidth x fieldHeight (100 x 100 unless changed), one line per line break,
// 2 pixels in from the box's top-left corner and cut off at its edges. Setting the text gives the
// whole text the default format; setTextFormat changes the format of the text already there.
// The pictures of the lines are made by the device's font rasteriser and kept until text or
// format change.
class TextField : public display::DisplayObject {
    LANG_CLASS(TextField)
    TextField();
    ~TextField() override;

    static constexpr double kGutter = 2;

    bool selectable = true;
    // Only registered (embedded) fonts exist here, so text is drawn either way.
    bool embedFonts = false;
    double fieldWidth = 100;
    double fieldHeight = 100;

    const std::string& get_text() const { return m_text; }
    void set_text(const std::string& text);
    const lang::Ref<TextFormat>& get_defaultTextFormat() const { return m_defaultFormat; }
    void set_defaultTextFormat(const lang::Ref<TextFormat>& format);
    void setTextFormat(const lang::Ref<TextFormat>& format);
    // The format the text is drawn with: the defaults under what was applied.
    const TextFormat& textFormat() const { return *m_format; }

    // Resizing a text field changes its box, not its scale.
    void set_width(double value) override;
    void set_height(double value) override;
    std::optional<device::Rect> getLocalBounds() const override;
    void drawContent(draw::Painter& painter, const device::Affine& transform, double alpha) override;

    // The pictures of the lines, made when first asked for after a change; a line with no
    // picture (empty, or no font of the format's name) is null.
    struct Line {
        device::Image image;
        double y = 0;
    };
    const std::vector<Line>& lines();
    bool takeOwnChanges() override;

private:
    std::string m_text;
    lang::Ref<TextFormat> m_defaultFormat;
    lang::Ref<TextFormat> m_format;
    bool m_dirty = true;
    std::vector<Line> m_lines;
    uint64_t m_version = 0; // counts changes to the text and its format
    uint64_t m_drawnVersion = 0;
    double m_drawnWidth = 0;
    double m_drawnHeight = 0;
};

} // namespace platform::text
