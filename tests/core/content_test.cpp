// The game's sounds, songs and controls as the engine plays and reads them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/content.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

using namespace eng;

namespace {

// Start-up hands the engine the game's tables; every test of the game runs with them.
struct ContentEnvironment : ::testing::Environment {
    // GoogleTest calls this once before the first test of the program, so tests find the tables
    // registered without asking for them.
    void SetUp() override { ff::register_content(); }
};
// The variable exists so that its initialiser runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it, so nothing here may.
const auto* const content_environment = ::testing::AddGlobalTestEnvironment(new ContentEnvironment);

TEST(GameSounds, EverySoundIsAudibleShortAndClean) {
    const char* names[] = {"cooking", "best_cook", "burn",      "pop",     "click", "hold",     "boom",    "boom_ready",
                           "dash",    "teleport1", "teleport2", "undying", "coin",  "disabled", "disaster"};
    // The equal count, together with the lookup of each name below, means a sound added to the
    // game has to be added to this list too.
    EXPECT_EQ(ff::game_sounds().size(), std::size(names));
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto s = audio().synth_sound(name);
        // An unknown name gives an empty result, as the last line of this test shows, so this must
        // hold before the data is read.
        ASSERT_TRUE(s);
        ASSERT_GT(s->frames(), 0);
        float peak = 0;
        // Samples swing both ways around zero, so loudness is taken from the absolute value.
        for (float v : s->data) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(peak, 0.9f);
        EXPECT_LT(std::fabs(s->data.back()), 1e-3f);  // fades out: no click at the end
        // The failed-disaster sting rings on under its banner; every other sound is short.
        EXPECT_LE(s->frames(), (std::string_view(name) == "disaster" ? 2.5 : 2.0) * AUDIO_RATE);
    }
    // letter by letter, "hold" plays at about 3.6x and must be over before the next letter
    EXPECT_LT(audio().synth_sound("hold")->frames() / 3.5, 0.02 * AUDIO_RATE);
    EXPECT_FALSE(audio().synth_sound("type_out"));  // the game plays "hold" for it
}

TEST(GameSongs, TracksAreAudibleLoopsOfTwentyToFortySeconds) {
    std::vector<std::string> order = {"Bgm1", "Bgm2", "Bgm3", "Bgm4", "Boss1", "Boss2", "Boss3"};
    // The names are compared in order, so registering the songs in another sequence fails as well.
    ASSERT_EQ(audio().track_names(), order);
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        const Song* song = audio().find_song(name);
        ASSERT_TRUE(song);
        Sequencer seq(*song);
        EXPECT_GE(seq.length(), 20 * AUDIO_RATE);
        EXPECT_LE(seq.length(), 40 * AUDIO_RATE);
        // The buffer holds two channels for two seconds, while render is given a count of frames,
        // which is half the number of samples. The peak below therefore speaks for the opening two
        // seconds of the track.
        std::vector<float> out(2 * 2 * AUDIO_RATE);
        seq.render(out.data(), 2 * AUDIO_RATE);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.9f);
    }
}

// The controls table of the README, event by event.
TEST(GameBindings, EveryKeyButtonAndStickHoldsItsAction) {
    // A separate Input keeps the events of this test away from the engine's shared one.
    Input in;
    // Clearing the log first means that a line found after set_bindings comes from the bindings,
    // not from an earlier test.
    logged_lines().clear();
    in.set_bindings(ff::game_bindings());
    EXPECT_TRUE(logged_lines().empty());  // SDL knows every name
    struct Case {
        SDL_Event down, up;
        const char* action;
    };
    // A press and its release: two events of `type`s, each set up by `set`.
    auto event = [](Uint32 down, Uint32 up, const char* action, auto set) {
        // Both events start zeroed, so fields that the set function leaves alone have a known
        // value.
        Case c{{}, {}, action};
        c.down.type = down;
        c.up.type = up;
        set(c.down, true);
        set(c.up, false);
        return c;
    };
    auto key = [&](SDL_Scancode sc, const char* action) {
        // Only the scancode is filled in, so the bindings have to match physical key positions and
        // not the character a layout gives them.
        return event(SDL_KEYDOWN, SDL_KEYUP, action, [sc](SDL_Event& e, bool) { e.key.keysym.scancode = sc; });
    };
    auto pad = [&](Uint8 b, const char* action) {
        return event(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP, action,
                     [b](SDL_Event& e, bool) { e.cbutton.button = b; });
    };
    auto mouse = [&](Uint8 b, const char* action) {
        return event(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, action, [b](SDL_Event& e, bool) { e.button.button = b; });
    };
    auto stick = [&](Uint8 axis, Sint16 value, const char* action) {
        // A stick has no separate release event. The same motion event ends the press by bringing
        // the axis back to 0, which is why the set functions are told whether they fill in the
        // press or the release.
        return event(SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERAXISMOTION, action, [=](SDL_Event& e, bool down) {
            e.caxis.axis = axis;
            e.caxis.value = down ? value : 0;
        });
    };
    // The right shoulder button is listed twice because it holds two actions at once, "MR" and
    // "take".
    const Case cases[] = {
        key(SDL_SCANCODE_W, "up"),
        key(SDL_SCANCODE_UP, "up"),
        key(SDL_SCANCODE_S, "down"),
        key(SDL_SCANCODE_DOWN, "down"),
        key(SDL_SCANCODE_A, "left"),
        key(SDL_SCANCODE_LEFT, "left"),
        key(SDL_SCANCODE_D, "right"),
        key(SDL_SCANCODE_RIGHT, "right"),
        key(SDL_SCANCODE_SPACE, "use"),
        key(SDL_SCANCODE_RETURN, "use"),
        key(SDL_SCANCODE_KP_ENTER, "use"),
        key(SDL_SCANCODE_E, "use"),
        key(SDL_SCANCODE_ESCAPE, "exit"),
        key(SDL_SCANCODE_LSHIFT, "shift"),
        key(SDL_SCANCODE_RSHIFT, "shift"),
        key(SDL_SCANCODE_EQUALS, "zoom_in"),
        key(SDL_SCANCODE_KP_PLUS, "zoom_in"),
        key(SDL_SCANCODE_MINUS, "zoom_out"),
        key(SDL_SCANCODE_KP_MINUS, "zoom_out"),
        key(SDL_SCANCODE_F11, "fullscreen"),
        key(SDL_SCANCODE_Q, "take"),
        key(SDL_SCANCODE_BACKSPACE, "take"),
        pad(SDL_CONTROLLER_BUTTON_A, "use"),
        pad(SDL_CONTROLLER_BUTTON_B, "exit"),
        pad(SDL_CONTROLLER_BUTTON_START, "exit"),
        pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "MR"),
        pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "take"),
        pad(SDL_CONTROLLER_BUTTON_X, "take"),
        pad(SDL_CONTROLLER_BUTTON_DPAD_UP, "up"),
        pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"),
        pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"),
        pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"),
        mouse(SDL_BUTTON_LEFT, "ML"),
        mouse(SDL_BUTTON_RIGHT, "MR"),
        stick(SDL_CONTROLLER_AXIS_LEFTX, -32767, "left"),
        stick(SDL_CONTROLLER_AXIS_LEFTX, 32767, "right"),
        stick(SDL_CONTROLLER_AXIS_LEFTY, -32767, "up"),
        stick(SDL_CONTROLLER_AXIS_LEFTY, 32767, "down"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // An event is handed over first, and begin_frame then turns it into the just-pressed or
        // just-released state that is queried. The release matters to the next case too: "up"
        // still held by W would not count as just pressed when the UP key follows.
        in.handle_event(c.down);
        in.begin_frame();
        EXPECT_TRUE(in.is_action_just_pressed(c.action));
        in.handle_event(c.up);
        in.begin_frame();
        EXPECT_TRUE(in.is_action_just_released(c.action));
    }
    // Keys that are no control hold nothing, and the wheel zooms.
    for (SDL_Scancode sc : {SDL_SCANCODE_Z, SDL_SCANCODE_F12, SDL_SCANCODE_TAB}) {
        // The empty action name is not used here, as only the press event is taken from the case.
        in.handle_event(key(sc, "").down);
        in.begin_frame();
        for (const auto& a : ff::game_bindings().actions) EXPECT_FALSE(in.is_action_pressed(a)) << a;
    }
    // The wheel sends no release, so one notch must count as a press by itself. The sign of y
    // picks the direction: positive zooms in, negative zooms out.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    in.handle_event(wheel);
    in.begin_frame();
    EXPECT_TRUE(in.is_action_just_pressed("zoom_in"));
    wheel.wheel.y = -1;
    in.handle_event(wheel);
    in.begin_frame();
    EXPECT_TRUE(in.is_action_just_pressed("zoom_out"));
}

}  // namespace
