#include <gtest/gtest.h>
#include <type_traits>
#include "Probe.h"
#include "lang/Dynamic.h"
#include "lang/Ref.h"

namespace {

// Asks for a keep-alive while its destructor runs, as a dispatcher torn down mid-dispatch would.
struct Dying : lang::Object {
    bool* held;
    explicit Dying(bool* held)
        : held(held) {}
    ~Dying() override { *held = static_cast<bool>(lang::keepAlive(this)); }
};

} // namespace

TEST(Ref, AdoptingARawPointerIsSpelledOut) {
    // Implicitly, the address of a member or a local would be adopted and later freed.
    EXPECT_FALSE((std::is_convertible_v<probe::Motion*, lang::Ref<probe::Motion>>));
    EXPECT_TRUE((std::is_constructible_v<lang::Ref<probe::Motion>, probe::Motion*>));
    EXPECT_FALSE((std::is_constructible_v<lang::Dynamic, probe::Motion*>));
}

TEST(Ref, KeepAliveHoldsOnlyWhatARefOwns) {
    auto owner = lang::make<probe::Motion>();
    probe::Motion* raw = owner.get();
    {
        auto self = lang::keepAlive(raw);
        owner = nullptr; // the last other reference goes, as a listener may drop it
        EXPECT_EQ(raw->refCount(), 1);
        raw->bump(); // still alive: ASan would report a use after free
    }

    probe::Motion local; // lives by value: nobody may free it
    {
        auto self = lang::keepAlive(&local);
        EXPECT_FALSE(self);
        EXPECT_EQ(local.refCount(), 0);
    }
    EXPECT_EQ(local.refCount(), 0);

    bool held = true;
    lang::make<Dying>(&held); // the temporary's release runs the destructor
    EXPECT_FALSE(held);
}
