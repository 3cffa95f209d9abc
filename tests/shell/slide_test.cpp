// The one slide every page and panel moves by.
#include <gtest/gtest.h>

#include "shell/slide.hpp"

namespace ff {
namespace {

TEST(SlideTest, ClosesTenTimesTheFrameOfTheGapAndNeverOvershoots) {
    struct Case {
        const char* what;
        double dt;
        float expected;  // from 0 toward 60
    };
    const Case cases[] = {
        {"a 60 Hz frame closes a sixth", 1.0 / 60, 10},
        {"no time, no move", 0, 0},
        {"a tenth of a second lands on the target", 0.1, 60},
        {"a stalled frame stops there too", 0.5, 60},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(slide_toward(0.f, 60.f, c.dt), c.expected) << c.what;
    // Places move on both axes by the same share.
    EXPECT_EQ(slide_toward(eng::Vec2{0, 120}, eng::Vec2{60, 0}, 1.0 / 60), (eng::Vec2{10, 100}));
}

}  // namespace
}  // namespace ff
