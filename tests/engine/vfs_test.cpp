/*
 * Runs the shared file system object behind vfs() against a real folder tree built afresh for each
 * test. Assets are read by relative path under a FileKind that sets the size limit, while the user
 * folder takes flat names through its own read and atomic write. The object outlives the tests, so
 * the fixture pairs init_with_base with shutdown around each one. Refusals come back as nullopt or
 * false, and the tests then look at error() or the logged lines for the reason.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/fs/vfs.hpp"
#include "tests/engine/zip_writer.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct VfsTest : ::testing::Test {
    fs::path root, assets, user;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place, so it needs this writable string.
        std::string tmpl = (fs::temp_directory_path() / "ffvfs-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        assets = root / "assets";
        user = root / "profile" / "nested";  // does not exist yet
        fs::create_directories(assets / "art" / "title");
        test_zip::write_file(assets / "art/title/sky.svg", "<svg/>");
        test_zip::write_file(assets / "art/title/fox.svg", "fox");
        // Lies directly above the assets mount, so "../secret.txt" names a file that exists and
        // its refusal can't be put down to a missing file.
        test_zip::write_file(root / "secret.txt", "outside");
        // The user folder and its parent are missing here, so init has to create both. A failed
        // ASSERT in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string())) << vfs().error();
    }
    void TearDown() override {
        vfs().shutdown();
        std::error_code ec;
        // One test takes write permission off this folder, and its entries could not be deleted
        // until it is back. The error code keeps a missing folder from throwing.
        fs::permissions(user, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    // Directory iteration has no fixed order, so the names are sorted to compare with fixed lists.
    // Dot files are included, which is how a leftover temporary would show up.
    std::vector<std::string> user_entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(user)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(VfsTest, ReadsExistsAndListsMountedFiles) {
    EXPECT_EQ(vfs().read("art/title/sky.svg", FileKind::picture), "<svg/>");
    EXPECT_TRUE(vfs().exists("art/title/fox.svg"));
    EXPECT_FALSE(vfs().exists("art/title/none.svg"));
    EXPECT_EQ(vfs().read("art/title/none.svg", FileKind::picture), std::nullopt);
    EXPECT_EQ(vfs().read("art/title", FileKind::picture), std::nullopt);  // a folder has no bytes
    EXPECT_EQ(vfs().list("art/title"), (std::vector<std::string>{"fox.svg", "sky.svg"}));
    EXPECT_EQ(vfs().list(""), (std::vector<std::string>{"art"}));
}

// Each kind has its limit; a file over it is refused once, with its size, as if missing.
TEST_F(VfsTest, ReadsAreBoundedByWhatTheyRead) {
    // 1048576 + 1 bytes: one too many for a table, far below the 8 MiB of a picture. The same file
    // is read as both, so the limit follows the kind passed in and not the extension.
    const std::string table((1u << 20) + 1, 't');
    test_zip::write_file(assets / "art/title/table.json", table);
    // The log is compared as a whole below, so earlier lines must go first.
    logged_lines().clear();
    EXPECT_EQ(vfs().read("art/title/table.json", FileKind::picture), table) << "within the limit of a picture";
    for (int twice = 0; twice < 2; ++twice)
        EXPECT_EQ(vfs().read("art/title/table.json", FileKind::table), std::nullopt);
    EXPECT_EQ(logged_lines(),
              (std::vector<std::string>{
                  "Refused art/title/table.json: 1048577 bytes, over the 1 MiB limit for data tables"}));
    struct Case {
        FileKind kind;
        uint64_t limit;
        const char* kind_of;
    };
    for (const Case& c : {Case{FileKind::picture, 8u << 20, "a.svg"}, Case{FileKind::sound, 32u << 20, "a.wav"},
                          Case{FileKind::dialogue, 2u << 20, "a.dialogue"}, Case{FileKind::table, 1u << 20, "a.csv"},
                          Case{FileKind::save, 1u << 20, nullptr}}) {
        EXPECT_EQ(size_limit(c.kind), c.limit);
        // The save kind has no sample name, so only its limit is checked.
        if (c.kind_of) {
            EXPECT_EQ(kind_of(c.kind_of), c.kind) << c.kind_of;
        }
    }
}

TEST_F(VfsTest, PathsThatLeaveTheMountsAreRefused) {
    std::string on_disk = (root / "secret.txt").string();
    // "art/title/../../../secret.txt" climbs three levels from a depth of two and so ends beside
    // assets. "/art/title/sky.svg" would exist without its leading slash, yet absolute paths are
    // refused. c_str() keeps the braced list of one type.
    for (const std::string path : {"../secret.txt", "art/../../secret.txt", "art/title/../../../secret.txt",
                                   on_disk.c_str(), "/art/title/sky.svg", "art\\..\\..\\secret.txt", "", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(vfs().read(path, FileKind::picture), std::nullopt);
        EXPECT_FALSE(vfs().exists(path));
        if (!path.empty()) {  // "" is the root
            EXPECT_TRUE(vfs().list(path).empty());
        }
    }
}

TEST_F(VfsTest, InitAndShutdownCanRepeat) {
    // The fixture has already called init, so this is a second one with no shutdown in between.
    ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string()));
    EXPECT_EQ(vfs().read("art/title/fox.svg", FileKind::picture), "fox");
    vfs().shutdown();
    // Shutting down twice must be harmless, and afterwards reads answer as if the file were
    // missing.
    vfs().shutdown();
    EXPECT_FALSE(vfs().ready());
    EXPECT_EQ(vfs().read("art/title/fox.svg", FileKind::picture), std::nullopt);
    EXPECT_FALSE(vfs().exists("art/title/fox.svg"));
    // A missing assets folder makes init fail and leaves a reason in error().
    EXPECT_FALSE(vfs().init_with_base((root / "missing").string(), user.string()));
    EXPECT_FALSE(vfs().error().empty());
}

TEST_F(VfsTest, UserFolderIsCreatedAsARealPath) {
    EXPECT_TRUE(fs::is_directory(user));
    // canonical resolves links, so user_dir() must be the resolved path even when the temporary
    // folder is reached through one.
    EXPECT_EQ(fs::path(vfs().user_dir()), fs::canonical(user));
    EXPECT_EQ(vfs().read_user_file("save.save"), std::nullopt);
}

TEST_F(VfsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "a much longer first profile\n"));
    // Shorter than the first text, so overwriting in place without truncating would leave the old
    // tail behind.
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "{\"b\":2}\n"));
    EXPECT_EQ(vfs().read_user_file("save.save"), "{\"b\":2}\n");
    ASSERT_TRUE(vfs().write_user_file_atomic("empty", ""));
    // An empty file reads as an empty string, distinct from the nullopt of a missing one.
    EXPECT_EQ(vfs().read_user_file("empty"), "");
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"empty", "save.save"}));
}

TEST_F(VfsTest, NamesOutsideTheUserFolderAreRefused) {
    // User names are flat: "sub/save.save" would stay inside the folder and is refused all the
    // same.
    for (const std::string name : {"../escape", "sub/save.save", "/tmp/escape", "", ".", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(vfs().write_user_file_atomic(name, "x"));
        EXPECT_FALSE(vfs().error().empty());
        EXPECT_EQ(vfs().read_user_file(name), std::nullopt);
    }
    // Where "../escape" would have landed.
    EXPECT_FALSE(fs::exists(user.parent_path() / "escape"));
    EXPECT_TRUE(user_entries().empty());
}

TEST_F(VfsTest, FailedWriteOverAFolderKeepsItAndLeavesNoTemporary) {
    // A folder takes the target name, and a file cannot be renamed over a folder, so the write has
    // to fail.
    fs::create_directories(user / "save.save");
    test_zip::write_file(user / "save.save" / "inside", "kept");
    EXPECT_FALSE(vfs().write_user_file_atomic("save.save", "new"));
    EXPECT_FALSE(vfs().error().empty());
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"save.save"}));
    EXPECT_TRUE(fs::exists(user / "save.save" / "inside"));
}

TEST_F(VfsTest, FailedWriteInReadOnlyFolderKeepsOldFile) {
    // Permission bits do not stop root, so the write below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "old"));
    // Read and execute still allow listing the folder and opening its files, but no entry can be
    // created, replaced or removed.
    fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(vfs().write_user_file_atomic("save.save", "new"));
    EXPECT_EQ(vfs().read_user_file("save.save"), "old");
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"save.save"}));
}

}  // namespace

namespace {

struct UserFileTest : VfsTest {
    std::string tmp(const std::string& letters) const { return (user / (".tmp-" + letters)).string(); }
};

// Only a regular file, or a link to one, within the save file's limit is read; a pipe
// cannot hold the game up and a device cannot feed it forever.
TEST_F(UserFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    test_zip::write_file(user / "real", "kept");
    fs::create_symlink(user / "real", user / "link");
    test_zip::write_file(user / "huge", std::string((1u << 20) + 1, ' '));
    // Nothing writes to this pipe, so an ordinary blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo((user / "pipe").c_str(), 0600), 0);
    // The file type must be judged on what the link points to, since "link" is accepted and this
    // one is not.
    fs::create_symlink("/dev/zero", user / "zero");
    fs::create_symlink("/dev/urandom", user / "random");
    fs::create_directories(user / "folder");
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sock_path = (user / "socket").string();
    // sun_path is a short fixed array. The strict comparison leaves room for a closing zero,
    // already there from the zeroed struct.
    ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
    std::copy(sock_path.begin(), sock_path.end(), addr.sun_path);
    // bind alone creates the socket's entry in the folder; no listener is needed.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        const char* name;
        std::optional<std::string> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"real", "kept", ""},
        {"link", "kept", ""},
        {"huge", std::nullopt, "1048577 bytes, over the 1 MiB limit for the save file"},
        {"pipe", std::nullopt, "a pipe, not a file the game wrote"},
        {"zero", std::nullopt, "a device, not a file the game wrote"},
        {"random", std::nullopt, "a device, not a file the game wrote"},
        {"folder", std::nullopt, "a folder, not a file the game wrote"},
        {"socket", std::nullopt, "a socket, not a file the game wrote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vfs().read_user_file(c.name), c.bytes);
        if (!c.bytes) {
            EXPECT_EQ(vfs().error(), c.error);
        }
    }
    ::close(sock);
}

// What interrupted saves left is removed at the next start: only our own pattern, only
// plain files, and never one that a running save holds.
TEST_F(UserFileTest, StartRemovesTheTemporariesOfInterruptedSaves) {
    // Six letters or digits after ".tmp-" match the pattern. The next names fail it by length (5
    // and 8) or by the dash in "ab-123".
    for (const char* left : {"AbC123", "zzzzzz"}) test_zip::write_file(tmp(left), "half a profile");
    for (const char* other : {"short", "toolong1", "ab-123"}) test_zip::write_file(tmp(other), "not ours");
    test_zip::write_file(user / "tmp-abc123", "not ours");
    test_zip::write_file(user / "save.save", "kept");
    // The suffix fits the pattern here and for "link01", but one is a folder and the other a link,
    // so both stay.
    fs::create_directories(tmp("folder"));
    test_zip::write_file(root / "elsewhere", "kept");
    fs::create_symlink(root / "elsewhere", tmp("link01"));
    test_zip::write_file(tmp("inuse1"), "being written");
    int held = ::open(tmp("inuse1").c_str(), O_RDONLY);
    // A flock belongs to the open file description, so a second open of the file meets the lock
    // even within this process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    logged_lines().clear();
    // A repeated init stands in for the next start of the game. It removes AbC123 and zzzzzz,
    // hence the 2 in the log.
    ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string()));
    EXPECT_EQ(logged_lines(), (std::vector<std::string>{"Removed temporary files of interrupted saves: 2"}));
    EXPECT_EQ(user_entries(), (std::vector<std::string>{".tmp-ab-123", ".tmp-folder", ".tmp-inuse1", ".tmp-link01",
                                                        ".tmp-short", ".tmp-toolong1", "save.save", "tmp-abc123"}));
    // The link's target must survive as well as the link.
    EXPECT_TRUE(fs::exists(root / "elsewhere"));
    ::close(held);
    // Closing the descriptor released the lock, so the file now counts as abandoned.
    ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string()));
    EXPECT_FALSE(fs::exists(tmp("inuse1"))) << "left over once its save ended";
}

}  // namespace
