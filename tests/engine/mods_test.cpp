/*
 * Mounts zip packs over a throwaway game folder and checks what the file system then reads, lists
 * and logs. The fixture builds a temporary tree with one game picture in it. A test writes
 * archives into the mods folder, from bytes made in memory or through the system's zip command,
 * and then calls load(), so the archives have to be on disk first. Results are judged by file
 * contents, which name the layer that answered, and by the exact log lines. vfs() and
 * logged_lines() outlive a single test, which is why set-up and tear-down reset them.
 */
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

// The path that game and packs have in common: reading "game" from it means no pack covers it.
const std::string SKY = "art/title/sky.svg";

struct ModsTest : ::testing::Test {
    fs::path root, mods;

    void SetUp() override {
        // mkdtemp writes over the six X's in place, so it needs a string that can be changed.
        std::string tmpl = (fs::temp_directory_path() / "ffmods-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        mods = root / "mods";
        fs::create_directories(root / "assets/art/title");
        fs::create_directories(mods);
        test_zip::write_file(root / "assets" / SKY, "game");
        // A failure here skips the test body, but TearDown still runs and removes the folder.
        ASSERT_TRUE(vfs().init_with_base((root / "assets").string(), (root / "user").string())) << vfs().error();
        // Cleared after mounting the base, so tests that compare the whole log see just what
        // load() wrote.
        logged_lines().clear();
    }
    void TearDown() override {
        // Shut down before the folder it was mounted from is deleted.
        vfs().shutdown();
        logged_lines().clear();
        fs::remove_all(root);
    }
    void pack(const std::string& name, const test_zip::Entries& entries) {
        test_zip::write_file(mods / name, make_zip(entries));
    }
    // Takes the root, not the mods folder: the "mods" part is found by the loader itself.
    void load() { vfs().load_all_mods(root.string()); }
    // Packs `files` (path, contents) with the zip tool; false when there is none.
    bool tool_zip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files,
                  const std::string& flags = "") {
        if (std::system("command -v zip >/dev/null 2>&1") != 0) return false;
        // A source folder per archive keeps one pack's files out of the next.
        fs::path src = root / ("src-" + name);
        for (const auto& [path, data] : files) {
            fs::create_directories(src / fs::path(path).parent_path());
            test_zip::write_file(src / path, data);
        }
        // Zipping "." from inside the source folder stores paths relative to it, and -r adds
        // entries for the folders too.
        std::string cmd = "cd '" + src.string() + "' && zip -qr " + flags + " '" + (mods / name).string() + "' .";
        // A failing zip command fails the test but still returns true, so callers don't mistake it
        // for a missing tool and skip.
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return true;
    }
    static long count_lines(const std::string& prefix) {
        const auto& l = logged_lines();
        // rfind from position 0 can match just at the start, which makes this a starts-with test.
        return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
};

TEST_F(ModsTest, PackFileReplacesGameFileAndAddsItsOwn) {
    // The last one written as DOS tools write paths.
    pack("good.zip", {{SKY, "pack"}, {"art/extra/new.svg", "new"}, {"art\\extra\\dos.svg", "dos"}});
    load();
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), "pack");
    EXPECT_EQ(vfs().read("art/extra/new.svg", FileKind::picture), "new");
    EXPECT_EQ(vfs().read("art/extra/dos.svg", FileKind::picture), "dos");
    // "title" exists in both the game and the pack, yet is listed once.
    EXPECT_EQ(vfs().list("art"), (std::vector<std::string>{"extra", "title"}));
    EXPECT_EQ(vfs().list("art/extra"), (std::vector<std::string>{"dos.svg", "new.svg"}));
    EXPECT_EQ(logged_lines(), (std::vector<std::string>{"Loaded mod: good.zip"}));
}

TEST_F(ModsTest, PacksMountInDirectoryOrderWithTheLastOnTop) {
    for (const char* name : {"a.zip", "b.zip", "c.zip"}) pack(name, {{SKY, name}});
    std::vector<std::string> order, expected_lines;
    // readdir gives names in whatever order the folder holds them, so the expected order is read
    // the same way and not assumed to be a, b, c.
    DIR* d = ::opendir(mods.c_str());
    while (dirent* e = ::readdir(d))
        if (fs::path(e->d_name).extension() == ".zip") order.push_back(e->d_name);
    ::closedir(d);
    for (const auto& n : order) expected_lines.push_back("Loaded mod: " + n);

    load();
    EXPECT_EQ(logged_lines(), expected_lines);
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), order.back());
}

TEST_F(ModsTest, OnlyTheExactLowerCaseExtensionIsAPack) {
    // These are all sound archives, so just the name can keep them out. "zip" has no extension at
    // all, and that of "pack.zip.bak" is ".bak".
    for (const char* name : {"UPPER.ZIP", "Mixed.Zip", "pack.zip.bak", "notes.txt", "zip"}) pack(name, {{SKY, name}});
    fs::create_directories(mods / "folder");
    load();
    EXPECT_TRUE(logged_lines().empty());
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), "game");
}

TEST_F(ModsTest, BrokenPacksAreSkippedWithOneLineEachAndTheGoodOneStillMounts) {
    std::string good = make_zip({{SKY, "pack"}});
    std::string moved_directory = good;
    // The offset's four bytes come just before the two-byte comment length that ends the archive,
    // lowest first. This is the highest one, so the offset becomes at least 0x7f000000.
    moved_directory[moved_directory.size() - 3] = '\x7f';  // directory offset far past the end
    test_zip::Entries pictures;                            // each within the limit, together too much
    // 40 pictures of 7 MiB claim 293601280 bytes, or 280 MiB. Each stays under the 8 MiB picture
    // limit, and 7340032 bytes from 40000 is about 184 to 1, under the ratio limit, so the total
    // is what gets refused.
    for (int i = 0; i < 40; ++i)
        pictures.push_back({"art/p" + std::to_string(i) + ".svg", std::string(40000, 'p'), 7u << 20});
    const std::string many_pictures = make_zip(pictures);
    struct Case {
        std::string file, bytes, reason;
    };
    // A number in an entry is the unpacked size it claims, whatever its data: 33u << 20 claims
    // 34603008 bytes for one byte. dense.zip claims 2 MiB, within the picture limit, so that the
    // ratio rule is the one to refuse it.
    const std::vector<Case> cases = {
        {"text.zip", "this is not an archive at all, just words", "not a valid archive"},
        {"empty.zip", "", "not a valid archive"},
        {"truncated.zip", good.substr(0, good.size() / 2), "truncated archive"},
        {"moved.zip", moved_directory, "truncated archive"},
        {"climb.zip", make_zip({{SKY, "evil"}, {"../evil.txt", "x"}}), "unsafe entry path: ../evil.txt"},
        {"deep.zip", make_zip({{"art/../../evil.txt", "x"}, {SKY, "evil"}}), "unsafe entry path: art/../../evil.txt"},
        {"backslash.zip", make_zip({{"..\\evil.txt", "x"}}), "unsafe entry path: ..\\evil.txt"},
        {"absolute.zip", make_zip({{SKY, "evil"}, {"/etc/evil", "x"}}), "unsafe entry path: /etc/evil"},
        // Sizes are checked against the directory's claims before anything is unpacked.
        {"bomb.zip", make_zip({{SKY, "0", 1u << 30}}), SKY + ": 1073741824 bytes, over the 8 MiB limit for pictures"},
        {"loud.zip", make_zip({{"sounds/hit.wav", "0", 33u << 20}}),
         "sounds/hit.wav: 34603008 bytes, over the 32 MiB limit for sounds"},
        {"table.zip", make_zip({{"data/dishes.json", "0", (1u << 20) + 1}}),
         "data/dishes.json: 1048577 bytes, over the 1 MiB limit for data tables"},
        {"dense.zip", make_zip({{SKY, "0", 2u << 20}}), SKY + ": 2097152 bytes packed into 1, more than 200 to 1"},
        {"many.zip", many_pictures, "293601280 bytes in all, over the 256 MiB limit for a pack"},
    };
    for (const auto& c : cases) test_zip::write_file(mods / c.file, c.bytes);
    // A folder with the right extension does get a line, unlike the plain "folder" in the test
    // above.
    fs::create_directories(mods / "folder.zip");
    test_zip::write_file(mods / "good.zip", good);

    load();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(count_lines("Loaded mod: " + c.file), 0) << "a skipped pack is not called loaded";
        // The closing bracket is part of the match, so the reason must be complete.
        EXPECT_EQ(count_lines("Skipped mod: " + c.file + " (" + c.reason + ")"), 1);
    }
    EXPECT_EQ(count_lines("Loaded mod: folder.zip"), 0);
    EXPECT_EQ(count_lines("Skipped mod: folder.zip (not a file)"), 1);
    EXPECT_EQ(count_lines("Loaded mod: good.zip"), 1);
    EXPECT_EQ(count_lines("Skipped mod: good.zip"), 0);
    // One line per broken pack, plus one each for folder.zip and good.zip: 13 + 2 = 15.
    EXPECT_EQ(logged_lines().size(), cases.size() + 2);
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), "pack");
    EXPECT_FALSE(vfs().exists("evil.txt"));
}

TEST_F(ModsTest, ArchivesFromTheZipToolMount) {
    // Deflated entries, folder entries and, with -fz, the zip64 end records and extra fields.
    for (const std::string flags : {"", "-fz"}) {
        // The flag goes into both the pack's name and its entry's path, so neither archive can
        // hide the other's file.
        std::string name = "tool" + flags + ".zip";
        if (!tool_zip(name, {{"art/" + name + "/big.txt", std::string(20000, 'f') + name}}, flags))
            GTEST_SKIP() << "no zip command";
    }
    load();
    EXPECT_EQ(count_lines("Loaded mod: "), 2);
    EXPECT_EQ(count_lines("Skipped mod: "), 0);
    EXPECT_EQ(vfs().read("art/tool.zip/big.txt", FileKind::table), std::string(20000, 'f') + "tool.zip");
    EXPECT_EQ(vfs().read("art/tool-fz.zip/big.txt", FileKind::table), std::string(20000, 'f') + "tool-fz.zip");
}

// Real deflated zeros: the directory tells the true sizes, and the check refuses them
// without unpacking a byte.
TEST_F(ModsTest, DeflatedBombsAreSkippedAtMount) {
    const std::string zeros(16u << 20, '\0');
    for (const std::string flags : {"", "-fz"}) {
        // 16 MiB breaks the picture limit; the 4 MiB slice is within it and has to fail on the
        // ratio.
        if (!tool_zip("big" + flags + ".zip", {{SKY, zeros}}, flags) ||
            !tool_zip("dense" + flags + ".zip", {{SKY, zeros.substr(0, 4u << 20)}}, flags))
            GTEST_SKIP() << "no zip command";
    }
    load();
    for (const std::string flags : {"", "-fz"}) {
        EXPECT_EQ(count_lines("Skipped mod: big" + flags + ".zip (" + SKY +
                              ": 16777216 bytes, over the 8 MiB limit for pictures)"),
                  1);
        // The match stops before the packed size, which depends on the zip tool.
        EXPECT_EQ(count_lines("Skipped mod: dense" + flags + ".zip (" + SKY + ": 4194304 bytes packed into "), 1);
    }
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), "game");
}

// A link or a damaged file is refused alone: the rest of its pack mounts, and the game's
// own file stays in its place.
TEST_F(ModsTest, BadEntriesGiveWayToTheGameFile) {
    const std::string FOX = "art/title/fox.svg";
    test_zip::write_file(root / "assets" / FOX, "game fox");
    // A link entry's contents are the path it points to.
    test_zip::Entry link{SKY, "/etc/passwd"}, damaged{FOX, "pack fox"};
    link.link = true;
    damaged.bad_crc = true;
    pack("bad.zip", {link, damaged, {"art/title/new.svg", "new"}});
    // The directory's checksum differs from the file's own header: it cannot even be opened.
    std::string lying = make_zip({{"art/title/lying.svg", "pack"}});
    // "PK\x01\x02" starts an entry in the directory, and its checksum lies 16 bytes in. Flipping
    // one bit there leaves the file's own header as it was.
    lying[lying.find("PK\x01\x02") + 16] ^= 1;
    test_zip::write_file(mods / "lying.zip", lying);
    test_zip::write_file(root / "assets/art/title/lying.svg", "game lying");
    load();
    EXPECT_EQ(count_lines("Refused " + SKY + " in bad.zip: a symbolic link"), 1);
    EXPECT_EQ(count_lines("Skipped mod: "), 0);
    // The link was refused while mounting; the two damaged files are found on reading, so the log
    // starts afresh for them.
    logged_lines().clear();
    // The second round must give the same contents without logging again: the list below has one
    // line per damaged file.
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(vfs().read(SKY, FileKind::picture), "game");
        EXPECT_EQ(vfs().read(FOX, FileKind::picture), "game fox");
        EXPECT_EQ(vfs().read("art/title/lying.svg", FileKind::picture), "game lying");
        EXPECT_EQ(vfs().read("art/title/new.svg", FileKind::picture), "new");
    }
    EXPECT_EQ(logged_lines(),
              (std::vector<std::string>{
                  "Refused " + FOX + " in bad.zip: its checksum does not match, the pack is damaged",
                  "Refused art/title/lying.svg in lying.zip: cannot be unpacked (corrupted), the pack is damaged"}));
    EXPECT_EQ(vfs().list("art/title"), (std::vector<std::string>{"fox.svg", "lying.svg", "new.svg", "sky.svg"}));
}

TEST_F(ModsTest, MissingModsFolderIsSilent) {
    fs::remove_all(mods);
    load();
    // Now the path exists but is a plain file, which must be passed over just as quietly.
    test_zip::write_file(mods, "a file where the folder should be");
    load();
    EXPECT_TRUE(logged_lines().empty());
    EXPECT_EQ(vfs().read(SKY, FileKind::picture), "game");
}

}  // namespace
