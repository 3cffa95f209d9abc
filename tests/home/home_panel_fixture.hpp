#pragma once
// A fresh Global with a real per-user folder, so a panel's save points can be read back,
// and the feedback a home panel gives: floating words, tips and sounds.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/save_file.hpp"
#include "engine/audio/audio.hpp"
#include "engine/scene/label.hpp"
#include "shell/floating_number.hpp"
#include "shell/tips_column.hpp"
#include "tests/game_fixture.hpp"

namespace ff::test {

struct HomePanelFixture : GameFixture {
    UserFolder folder;

    void SetUp() override {
        folder.make("ffhome");
        ASSERT_TRUE(folder.mount());
        GameFixture::SetUp();
        global().initialize_pool();
        global().init();
        for (const char* s : {"coin", "disabled"}) eng::audio().player(s).stop();
    }
    void TearDown() override {
        GameFixture::TearDown();
        folder.remove();
    }

    // The profile in the save file; null while nothing was saved.
    nlohmann::json saved() const {
        std::ifstream in(folder.user() / save_file_name, std::ios::binary);
        if (!in) return nullptr;
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str(), nullptr, false);
    }

    // The floating words in flight, with where they were shown.
    struct Float {
        std::string text;
        eng::Vec2 at;
        eng::Color color;
    };
    static std::vector<Float> floats() {
        std::vector<Float> out;
        for (FloatingNumber* n : global().notification_pool)
            if (n->visible) out.push_back({n->text_label()->text, n->position, n->text_label()->color});
        return out;
    }
    static std::vector<std::string> tips() {
        std::vector<std::string> out;
        TipsColumn* t = global().tips;
        for (size_t i = 0; i < t->tip_count(); ++i) out.push_back(TipsColumn::tip_label(t->tip(i))->text);
        return out;
    }
    static bool playing(const char* sound) { return eng::audio().player(sound).playing(); }
};

}  // namespace ff::test
