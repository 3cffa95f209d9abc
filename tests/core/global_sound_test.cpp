/*
 * Checks how the game picks and pitches its sounds and music, reading the results from the audio
 * engine's players and tracks. A sound is started through play_sound() and its pitch is then read
 * from the player, while playing_tracks() shows what play_bgm_loop() left running. The fixture
 * seeds the game's generator so that a run repeats, and one test shows that the sounds follow that
 * seed without using up the game's own draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/audio/audio.hpp"
#include "tests/game_fixture.hpp"

using namespace ff;

namespace {

struct GlobalSoundTest : test::GameFixture {
    void SetUp() override {
        GameFixture::SetUp();
        global().rng.seed(7);
    }
    // Stops the music before the base tears down, so that a track started here is not counted by
    // playing_tracks() in a later test.
    void TearDown() override {
        eng::audio().stop_all_tracks();
        GameFixture::TearDown();
    }
    static std::vector<std::string> playing_tracks() {
        std::vector<std::string> out;
        for (const auto& name : eng::audio().track_names())
            if (eng::audio().track(name).playing()) out.push_back(name);
        return out;
    }
};

// With even draws, 0.05 is a sixth of the narrowest range, so 300 plays practically cannot miss
// either end.
TEST_F(GlobalSoundTest, RandomPitchesStayInTheirRangesAndSpanThem) {
    struct Case {
        const char* name;
        float lo, hi;
    };
    for (auto c : {Case{"cooking", 1.0f, 1.3f}, Case{"best_cook", 1.0f, 1.3f}, Case{"burn", 1.0f, 1.3f},
                   Case{"pop", 1.0f, 1.5f}, Case{"click", 0.75f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        auto& player = eng::audio().player(c.name);
        // Both start values lie outside the tested ranges, so the first pitch replaces them.
        float seen_lo = 99, seen_hi = 0;
        for (int i = 0; i < 300; ++i) {
            global().play_sound(c.name);
            EXPECT_TRUE(player.playing());
            seen_lo = std::min(seen_lo, player.pitch());
            seen_hi = std::max(seen_hi, player.pitch());
        }
        EXPECT_GE(seen_lo, c.lo);
        EXPECT_LE(seen_hi, c.hi);
        EXPECT_LT(seen_lo, c.lo + 0.05f);
        EXPECT_GT(seen_hi, c.hi - 0.05f);
    }
}

TEST_F(GlobalSoundTest, SoundsAndMusicNeverMoveTheGameDrawsAndRepeatWithTheSeed) {
    struct Heard {
        int64_t game_draw;
        std::vector<float> pitches;
        std::vector<std::vector<std::string>> tracks;
    };
    auto run = [](int clicks) {
        // Reseeding must also restart whatever the sounds draw from, or the second run of five
        // clicks would not match the first.
        global().rng.seed(7);
        global().rng.randf();
        Heard h;
        for (int i = 0; i < clicks; ++i) {
            global().play_sound(i % 2 ? "click" : "type_out");
            // Typing is heard through the "hold" player, so its pitch has to be read there.
            h.pitches.push_back(eng::audio().player(i % 2 ? "click" : "hold").pitch());
            global().play_bgm_loop();  // the settings' music test
            h.tracks.push_back(playing_tracks());
        }
        // Drawn last: a sound that had taken a number from the game's generator would shift this
        // value away from the run without clicks.
        h.game_draw = global().rng.randi_range(0, 1'000'000'000);
        return h;
    };
    const Heard quiet = run(0), clicked = run(5), again = run(5);
    EXPECT_EQ(clicked.game_draw, quiet.game_draw);
    EXPECT_EQ(again.pitches, clicked.pitches);
    EXPECT_EQ(again.tracks, clicked.tracks);
}

TEST_F(GlobalSoundTest, OtherSoundsKeepThePitchTheirPlayerHas) {
    auto& boom = eng::audio().player("boom");
    // 1.7 lies outside the random ranges tested above, so a new pitch would be noticed.
    boom.set_pitch(1.7f);
    global().play_sound("boom");
    EXPECT_TRUE(boom.playing());
    EXPECT_FLOAT_EQ(boom.pitch(), 1.7f);
}

TEST_F(GlobalSoundTest, TypingPlaysTheHeldTonePitchedUpNeverATypeOutPlayer) {
    auto& hold = eng::audio().player("hold");
    for (int i = 0; i < 100; ++i) {
        // Stopping the player first makes playing() prove that this very call started it.
        hold.stop();
        global().play_sound("type_out");
        EXPECT_TRUE(hold.playing());
        EXPECT_GE(hold.pitch(), 3.5f);
        EXPECT_LT(hold.pitch(), 3.8f);
    }
    EXPECT_FALSE(eng::audio().player("type_out").playing());
}

TEST_F(GlobalSoundTest, MusicLoopPlaysOneAllowedTrack) {
    global().bgm_list = {"Boss2"};
    for (int i = 0; i < 20; ++i) {
        global().play_bgm_loop();
        EXPECT_EQ(playing_tracks(), std::vector<std::string>{"Boss2"});
    }

    global().bgm_list = {"Bgm1", "Bgm2", "Bgm3", "Bgm4"};
    std::map<std::string, int> picks;
    for (int i = 0; i < 400; ++i) {
        global().play_bgm_loop();
        auto now = playing_tracks();
        // Must hold before now[0] is read below.
        ASSERT_EQ(now.size(), 1u);
        ++picks[now[0]];
    }
    ASSERT_EQ(picks.size(), 4u);
    // An even choice gives about 100 picks each, so 60 leaves ample room for chance.
    for (auto& [name, n] : picks) EXPECT_GT(n, 60) << name;

    // No allowed name: the old track stops and nothing else starts.
    global().bgm_list = {"不存在"};
    global().play_bgm_loop();
    EXPECT_TRUE(playing_tracks().empty());
}

}  // namespace
