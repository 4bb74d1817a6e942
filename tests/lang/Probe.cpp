/*
 * Registers the probe classes under their dotted names, so that tests can reach their members by
 * text.
 */
#include "Probe.h"

LANG_REGISTER(probe::Motion, "probe.Motion", lang::Object, [](auto& c) {
    // The calls counter is left out of the list, so by-name lookup does not find it and tests read
    // it directly.
    c.constructor()
        .template field<&probe::Motion::speed>("speed")
        .template field<&probe::Motion::label>("label")
        .template field<&probe::Motion::next>("next")
        .template method<&probe::Motion::bump>("bump")
        .template method<&probe::Motion::bumpBy>("bumpBy")
        .template method<&probe::Motion::twice>("twice")
        .template method<&probe::Motion::rename>("rename")
        .template staticMethod<&probe::Motion::answer>("answer");
})

LANG_REGISTER(probe::FastMotion, "probe.FastMotion", probe::Motion,
              [](auto& c) { c.constructor().template field<&probe::FastMotion::boosted>("boosted"); })
