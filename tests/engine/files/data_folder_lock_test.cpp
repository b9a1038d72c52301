/*
 * Checks that a data folder has one writing program at a time and that looking for a folder to
 * read leaves the disk unchanged. The main test forks a child that holds the lock while the parent
 * tries to take it, with two pipes setting the order of events. Each test works in a temporary
 * folder named after itself and the process.
 */
#include "engine/files/data_folder_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/files/data_folder.h"
#include "support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("hoopdrop-folder-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string LockFileText() const {
        std::ifstream in(dir_ / engine::DataFolderLock::kFileName);
        // The empty braces make the end-of-stream iterator. A lock file that cannot be opened
        // reads as empty text.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// The message of the error taking the lock throws, or "" when it is taken.
    std::string LockError() const {
        try {
            engine::DataFolderLock lock(dir_);
            return "";
        } catch (const std::runtime_error& e) {
            return e.what();
        }
    }

    fs::path dir_;
};

TEST_F(DataFolderTest, ASecondProgramIsRefusedAndALockLeftByADeadOneIsTakenOver) {
    // The child writes a byte to ready once it holds the lock, and the parent closes release to
    // let it go. Both pipes must exist before the fork so that each process inherits them.
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Without this the child would itself keep the pipe's write end open, and its read below
        // would never see the end of the stream.
        close(release[1]);
        engine::DataFolderLock lock(dir_);
        char byte = 'r';
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        // Nothing is ever written to this pipe: the read blocks until the parent closes its end,
        // then returns 0.
        while (read(release[0], &byte, 1) > 0) {
        }
        // _exit also skips destructors and exit handlers, so the lock object does no cleanup and
        // the test runner does not finish a second time in the child.
        _exit(0);  // the lock file stays behind, naming this dead process
    }
    // With the parent's copy closed, a child that dies early makes the read below return 0 instead
    // of blocking forever.
    close(ready[1]);
    close(release[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    EXPECT_EQ(LockError(), "data folder " + dir_.string() +
                               " is in use by another program (process " + std::to_string(child) +
                               "); only one may write to it at a time");
    close(release[1]);
    int status = 0;
    // The child has to be gone before the lock is tried again; its process id still in the file
    // must not block the new owner, who replaces it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(LockFileText(), std::to_string(child) + "\n");

    {
        engine::DataFolderLock lock(dir_);
        EXPECT_TRUE(lock.IsHeld());
        EXPECT_EQ(LockFileText(), std::to_string(getpid()) + "\n");
    }
    close(ready[0]);
}

TEST_F(DataFolderTest, AReadOnlyFolderNeedsNoLock) {
    ReadOnlyFolder readOnly(dir_);
    // When the folder cannot be made read-only, the reason becomes the skip message.
    if (!readOnly.Problem().empty()) GTEST_SKIP() << readOnly.Problem();
    engine::DataFolderLock lock(dir_);
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(DataFolderTest, FindingAFolderToReadCreatesNothing) {
    // Two missing levels, so the check on "x" below would also notice a parent folder created
    // along the way.
    fs::path missing = dir_ / "x" / "y";
    try {
        engine::FindDataFolder(missing);
        ADD_FAILURE() << "a missing folder was found";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "no data folder " + missing.string() +
                                             ": it does not exist (nothing has been stored there)");
    }
    EXPECT_FALSE(fs::exists(dir_ / "x"));

    std::ofstream(dir_ / "file") << "not a folder";
    EXPECT_THROW(engine::FindDataFolder(dir_ / "file"), std::runtime_error);
    EXPECT_EQ(engine::FindDataFolder(dir_), fs::absolute(dir_));
}

}  // namespace
