#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "tests/engine/zip_writer.hpp"

using namespace eng;
namespace fs = std::filesystem;
using test_zip::make_zip;

namespace {

const std::string SKY = "art/title/sky.svg";

struct ModsTest : ::testing::Test {
    fs::path root, mods;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ffmods-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        mods = root / "mods";
        fs::create_directories(root / "assets/art/title");
        fs::create_directories(mods);
        test_zip::write_file(root / "assets" / SKY, "game");
        ASSERT_TRUE(vfs().init_with_base((root / "assets").string(), (root / "user").string())) << vfs().error();
        logged_lines().clear();
    }
    void TearDown() override {
        vfs().shutdown();
        logged_lines().clear();
        fs::remove_all(root);
    }
    void pack(const std::string& name, const test_zip::Entries& entries) {
        test_zip::write_file(mods / name, make_zip(entries));
    }
    void load() { vfs().load_all_mods(root.string()); }
    static long count_lines(const std::string& prefix) {
        const auto& l = logged_lines();
        return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
};

TEST_F(ModsTest, PackFileReplacesGameFileAndAddsItsOwn) {
    pack("good.zip", {{SKY, "pack"}, {"art/extra/new.svg", "new"}});
    load();
    EXPECT_EQ(vfs().read(SKY), "pack");
    EXPECT_EQ(vfs().read("art/extra/new.svg"), "new");
    EXPECT_EQ(vfs().list("art"), (std::vector<std::string>{"extra", "title"}));
    EXPECT_EQ(logged_lines(), (std::vector<std::string>{"Loaded mod: good.zip"}));
}

TEST_F(ModsTest, PacksMountInDirectoryOrderWithTheLastOnTop) {
    for (const char* name : {"a.zip", "b.zip", "c.zip"}) pack(name, {{SKY, name}});
    std::vector<std::string> order, expected_lines;
    DIR* d = ::opendir(mods.c_str());
    while (dirent* e = ::readdir(d))
        if (fs::path(e->d_name).extension() == ".zip") order.push_back(e->d_name);
    ::closedir(d);
    for (const auto& n : order) expected_lines.push_back("Loaded mod: " + n);

    load();
    EXPECT_EQ(logged_lines(), expected_lines);
    EXPECT_EQ(vfs().read(SKY), order.back());
}

TEST_F(ModsTest, OnlyTheExactLowerCaseExtensionIsAPack) {
    for (const char* name : {"UPPER.ZIP", "Mixed.Zip", "pack.zip.bak", "notes.txt", "zip"})
        pack(name, {{SKY, name}});
    fs::create_directories(mods / "folder");
    load();
    EXPECT_TRUE(logged_lines().empty());
    EXPECT_EQ(vfs().read(SKY), "game");
}

TEST_F(ModsTest, BrokenPacksAreSkippedWithOneLineEachAndTheGoodOneStillMounts) {
    std::string good = make_zip({{SKY, "pack"}});
    std::string moved_directory = good;
    moved_directory[moved_directory.size() - 3] = '\x7f';  // directory offset far past the end
    struct Case {
        std::string file, bytes, reason;
    };
    const std::vector<Case> cases = {
        {"text.zip", "this is not an archive at all, just words", "not a valid archive"},
        {"empty.zip", "", "not a valid archive"},
        {"truncated.zip", good.substr(0, good.size() / 2), "truncated archive"},
        {"moved.zip", moved_directory, "truncated archive"},
        {"climb.zip", make_zip({{SKY, "evil"}, {"../evil.txt", "x"}}), "unsafe entry path: ../evil.txt"},
        {"deep.zip", make_zip({{"art/../../evil.txt", "x"}, {SKY, "evil"}}), "unsafe entry path: art/../../evil.txt"},
        {"backslash.zip", make_zip({{"..\\evil.txt", "x"}}), "unsafe entry path: ..\\evil.txt"},
        {"absolute.zip", make_zip({{SKY, "evil"}, {"/etc/evil", "x"}}), "unsafe entry path: /etc/evil"},
    };
    for (const auto& c : cases) test_zip::write_file(mods / c.file, c.bytes);
    fs::create_directories(mods / "folder.zip");
    test_zip::write_file(mods / "good.zip", good);

    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(count_lines("Loaded mod: " + c.file), 1);
        EXPECT_EQ(count_lines("Skipped mod: " + c.file + " (" + c.reason + ")"), 1);
    }
    EXPECT_EQ(count_lines("Loaded mod: folder.zip"), 1);
    EXPECT_EQ(count_lines("Skipped mod: folder.zip (not a file)"), 1);
    EXPECT_EQ(count_lines("Loaded mod: good.zip"), 1);
    EXPECT_EQ(count_lines("Skipped mod: good.zip"), 0);
    EXPECT_EQ(logged_lines().size(), 2 * cases.size() + 3);
    EXPECT_EQ(vfs().read(SKY), "pack");
    EXPECT_FALSE(vfs().exists("evil.txt"));
}

TEST_F(ModsTest, ArchivesFromTheZipToolMount) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "no zip command";
    // Deflated entries, folder entries and, with -fz, the zip64 end records.
    for (const std::string flags : {"", "-fz"}) {
        std::string name = "tool" + flags + ".zip", file = "art/" + name + "/big.txt";
        fs::path src = root / ("src" + flags);
        fs::create_directories(src / fs::path(file).parent_path());
        test_zip::write_file(src / file, std::string(20000, 'f') + name);
        std::string cmd = "cd '" + src.string() + "' && zip -qr " + flags + " '" + (mods / name).string() + "' art";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    load();
    EXPECT_EQ(count_lines("Loaded mod: "), 2);
    EXPECT_EQ(count_lines("Skipped mod: "), 0);
    EXPECT_EQ(vfs().read("art/tool.zip/big.txt"), std::string(20000, 'f') + "tool.zip");
    EXPECT_EQ(vfs().read("art/tool-fz.zip/big.txt"), std::string(20000, 'f') + "tool-fz.zip");
}

TEST_F(ModsTest, MissingModsFolderIsSilent) {
    fs::remove_all(mods);
    load();
    test_zip::write_file(mods, "a file where the folder should be");
    load();
    EXPECT_TRUE(logged_lines().empty());
    EXPECT_EQ(vfs().read(SKY), "game");
}

}  // namespace
