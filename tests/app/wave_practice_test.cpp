/*
 * Checks how the command line options for practising one kind of wave are parsed: which values end
 * up in the practice options, and which message a bad value gives. Both tests are tables run
 * through parse_options, so a new rule needs only a new row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/options.hpp"

using ff::PracticeOptions;

namespace {

TEST(WavePractice, ReadsKindShapeAndVariant) {
    struct Case {
        std::vector<std::string> args;
        // Looks only at the fields its case is about; a variant of -1 stands for none given.
        std::function<bool(const PracticeOptions&)> holds;
    };
    const Case cases[] = {
        // No dish needed: the practice dish is used, --pot is the shape, not ingredients.
        {{"--wave", "bullet2", "--pot", "2"},
         [](auto& p) { return p.wave == "bullet2" && p.wave_pot == 2 && p.wave_variant == -1 && p.active(); }},
        {{"--pot=3", "--wave=line", "--variant=1"}, [](auto& p) { return p.wave_pot == 3 && p.wave_variant == 1; }},
        // Without --pot the dish's own shape plays.
        {{"--wave", "ball0"}, [](auto& p) { return p.wave_pot == 0 && !p.pot.empty(); }},
        {{"--wave", "veg", "--battle", "香炸蕈菇", "--pot", "1", "--bot"},
         [](auto& p) { return p.dish == "香炸蕈菇" && p.wave_pot == 1 && p.bot; }},
        {{"--wave", "boss3", "--variant", "3"}, [](auto& p) { return p.wave_variant == 3; }},
        // A plain practice battle keeps --pot as its ingredients.
        {{"--battle", "家常小炒"}, [](auto& p) { return p.wave.empty() && p.wave_pot == 0 && !p.pot.empty(); }},
    };
    for (const Case& c : cases) {
        // A failed parse stops the test here, before the options are looked at.
        auto r = ff::parse_options(c.args);
        ASSERT_TRUE(r.ok()) << c.args[0] << ": " << r.error;
        EXPECT_TRUE(c.holds(r.options.practice)) << c.args[0];
    }
}

TEST(WavePractice, RejectsBadValuesNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Typing -1 is refused although it is the stored value for no variant, and the upper limit
    // depends on the kind: ball stops at 2 while boss3 takes 3.
    const Case cases[] = {
        {{"--wave", "soup"}, "unknown wave kind: soup"},
        {{"--wave", "line", "--pot", "4"}, "--pot with --wave needs the pot shape"},
        {{"--wave", "line", "--pot", "1,2"}, "--pot with --wave needs the pot shape"},
        {{"--wave", "line", "--pot", "土司薯"}, "--pot with --wave needs the pot shape"},
        {{"--wave", "ball", "--variant", "3"}, "--variant of ball needs 0 to 2"},
        {{"--wave", "ball", "--variant", "-1"}, "--variant needs 0, 1, 2 or 3"},
        {{"--variant", "1"}, "--variant needs --wave KIND"},
        {{"--wave", "veg", "--battle", "没有这道菜"}, "unknown dish"},
    };
    for (const Case& c : cases) {
        auto r = ff::parse_options(c.args);
        // Matches part of the message, so its wording may go on; the failure text reads args[1],
        // so each case needs at least two arguments.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.args[0] << " " << c.args[1] << ": " << r.error;
    }
}

}  // namespace
