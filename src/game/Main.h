// game/Main.h
#pragma once

#include "lang/Ref.h"
#include "lang/Registration.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"

namespace com::dravik::zantrovel {

class Zantrovel;

// The document sprite on the root: on its first frame it builds the game inside itself and starts it.
// It owns the game from then on, while it is on a stage.
class Main : public platform::display::Sprite {
    LANG_CLASS(Main)
public:
    Main();
    ~Main() override;

    virtual void onEnterFrame(platform::events::Event& event);

    static void main();

    // The game built on the first frame; null before it.
    const lang::Ref<Zantrovel>& game() const { return m_game; }

protected:
    // Leaving the stage ends the game: its clock stops and the sprite lets it go.
    void setStage(platform::display::Stage* stage) override;

private:
    lang::Ref<Zantrovel> m_game;
};

} // namespace com::dravik::zantrovel
