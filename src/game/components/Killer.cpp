/*
 * Registers the player component by name; besides the state machine and key, the strike flag and
 * both animation strings are reachable as fields.
 */
#include "game/components/Killer.h"

using com::dravik::zantrovel::components::Killer;

LANG_REGISTER(Killer, "com.dravik.zantrovel.components.Killer", lang::Object, [](auto& c) {
    c.constructor()
        .template field<&Killer::fsm>("fsm")
        .template field<&Killer::hitKey>("hitKey")
        .template field<&Killer::hit>("hit")
        .template field<&Killer::animationDir>("animationDir")
        .template field<&Killer::animationType>("animationType");
})
