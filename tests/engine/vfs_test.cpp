#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/fs/vfs.hpp"
#include "tests/engine/zip_writer.hpp"

using namespace eng;
namespace fs = std::filesystem;

namespace {

struct VfsTest : ::testing::Test {
    fs::path root, assets, user;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ffvfs-XXXXXX").string();
        root = ::mkdtemp(tmpl.data());
        assets = root / "assets";
        user = root / "profile" / "nested";  // does not exist yet
        fs::create_directories(assets / "art" / "title");
        test_zip::write_file(assets / "art/title/sky.svg", "<svg/>");
        test_zip::write_file(assets / "art/title/fox.svg", "fox");
        test_zip::write_file(root / "secret.txt", "outside");
        ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string())) << vfs().error();
    }
    void TearDown() override {
        vfs().shutdown();
        std::error_code ec;
        fs::permissions(user, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    std::vector<std::string> user_entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(user)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(VfsTest, ReadsExistsAndListsMountedFiles) {
    EXPECT_EQ(vfs().read("art/title/sky.svg"), "<svg/>");
    EXPECT_TRUE(vfs().exists("art/title/fox.svg"));
    EXPECT_FALSE(vfs().exists("art/title/none.svg"));
    EXPECT_EQ(vfs().read("art/title/none.svg"), std::nullopt);
    EXPECT_EQ(vfs().read("art/title"), std::nullopt);  // a folder has no bytes
    EXPECT_EQ(vfs().list("art/title"), (std::vector<std::string>{"fox.svg", "sky.svg"}));
    EXPECT_EQ(vfs().list(""), (std::vector<std::string>{"art"}));
}

TEST_F(VfsTest, PathsThatLeaveTheMountsAreRefused) {
    std::string on_disk = (root / "secret.txt").string();
    for (const std::string path : {"../secret.txt", "art/../../secret.txt", "art/title/../../../secret.txt",
                                   on_disk.c_str(), "/art/title/sky.svg", "art\\..\\..\\secret.txt", "", ".."}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(vfs().read(path), std::nullopt);
        EXPECT_FALSE(vfs().exists(path));
        if (!path.empty()) {  // "" is the root
            EXPECT_TRUE(vfs().list(path).empty());
        }
    }
}

TEST_F(VfsTest, InitAndShutdownCanRepeat) {
    ASSERT_TRUE(vfs().init_with_base(assets.string(), user.string()));
    EXPECT_EQ(vfs().read("art/title/fox.svg"), "fox");
    vfs().shutdown();
    vfs().shutdown();
    EXPECT_FALSE(vfs().ready());
    EXPECT_EQ(vfs().read("art/title/fox.svg"), std::nullopt);
    EXPECT_FALSE(vfs().exists("art/title/fox.svg"));
    EXPECT_FALSE(vfs().init_with_base((root / "missing").string(), user.string()));
    EXPECT_FALSE(vfs().error().empty());
}

TEST_F(VfsTest, UserFolderIsCreatedAsARealPath) {
    EXPECT_TRUE(fs::is_directory(user));
    EXPECT_EQ(fs::path(vfs().user_dir()), fs::canonical(user));
    EXPECT_EQ(vfs().read_user_file("save.save"), std::nullopt);
}

TEST_F(VfsTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "a much longer first profile\n"));
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "{\"b\":2}\n"));
    EXPECT_EQ(vfs().read_user_file("save.save"), "{\"b\":2}\n");
    ASSERT_TRUE(vfs().write_user_file_atomic("empty", ""));
    EXPECT_EQ(vfs().read_user_file("empty"), "");
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"empty", "save.save"}));
}

TEST_F(VfsTest, NamesOutsideTheUserFolderAreRefused) {
    for (const std::string name : {"../escape", "sub/save.save", "/tmp/escape", "", ".", "..", "a\\b"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(vfs().write_user_file_atomic(name, "x"));
        EXPECT_FALSE(vfs().error().empty());
        EXPECT_EQ(vfs().read_user_file(name), std::nullopt);
    }
    EXPECT_FALSE(fs::exists(user.parent_path() / "escape"));
    EXPECT_TRUE(user_entries().empty());
}

TEST_F(VfsTest, FailedWriteOverAFolderKeepsItAndLeavesNoTemporary) {
    fs::create_directories(user / "save.save");
    test_zip::write_file(user / "save.save" / "inside", "kept");
    EXPECT_FALSE(vfs().write_user_file_atomic("save.save", "new"));
    EXPECT_FALSE(vfs().error().empty());
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"save.save"}));
    EXPECT_TRUE(fs::exists(user / "save.save" / "inside"));
}

TEST_F(VfsTest, FailedWriteInReadOnlyFolderKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(vfs().write_user_file_atomic("save.save", "old"));
    fs::permissions(user, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(vfs().write_user_file_atomic("save.save", "new"));
    EXPECT_EQ(vfs().read_user_file("save.save"), "old");
    EXPECT_EQ(user_entries(), (std::vector<std::string>{"save.save"}));
}

}  // namespace
