#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "fixtures/FileBytes.h"
#include "platform/AtomicFileWriter.h"

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

// The ids of an ordinary user without a home, for running as root without root's rights.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

bool IsRoot() { return geteuid() == 0; }

struct stat LinkStatus(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Writes bytes in one piece and commits. Answers "" when that succeeded,
// else the reason (never empty then).
std::string Write(const fs::path& path, const std::string& bytes) {
    AtomicFileWriter writer(path);
    if (writer.Write(bytes) && writer.Commit()) return "";
    return writer.Reason().empty() ? "(no reason)" : writer.Reason();
}

// Reads a FIFO on a thread of its own until its writer closes it. The read
// end is open before the write starts, so the writer does not wait; a
// writer that never comes ends the reading after a few seconds instead of
// hanging the test. With stopAfterFirstBytes the reader closes its end as
// soon as something arrived.
class FifoReader {
public:
    explicit FifoReader(const fs::path& fifo, bool stopAfterFirstBytes = false)
        : fd_(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        thread_ = std::thread([this, stopAfterFirstBytes] { Drain(stopAfterFirstBytes); });
    }
    ~FifoReader() { Join(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    const std::string& Join() {
        if (thread_.joinable()) thread_.join();
        return received_;
    }

private:
    void Drain(bool stopAfterFirstBytes) {
        char buffer[4096];
        pollfd readable{fd_, POLLIN, 0};
        while (poll(&readable, 1, 10'000) == 1) {
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n == 0) break;  // the writer has closed its end
            if (n > 0) received_.append(buffer, static_cast<size_t>(n));
            if (stopAfterFirstBytes && !received_.empty()) break;
        }
        close(fd_);
    }
    int fd_;
    std::string received_;
    std::thread thread_;
};

class AtomicFileWriterTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillmere-atomic-writer-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ignored))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    // The names in folder, sorted: a temporary left behind shows here.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A character device node of its own (as /dev/null is 1,3 and /dev/full
    // 1,7) when running as root, so that a fault here cannot replace the
    // machine's; without root the machine's node, which cannot be replaced then.
    fs::path CharacterDevice(const char* name, unsigned minor) {
        if (!IsRoot()) return fs::path("/dev") / name;
        const fs::path node = dir_ / name;
        EXPECT_EQ(mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << std::strerror(errno);
        return node;
    }

    fs::path dir_;
};

TEST_F(AtomicFileWriterTest, ReplacesARegularFileKeepingModeAndOwner) {
    const fs::path file = dir_ / "out.csv";
    std::ofstream(file) << "a much longer old content than the new one\r\n";
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    if (IsRoot()) {
        ASSERT_EQ(chown(file.c_str(), kNobody, kNoGroup), 0);
    }

    EXPECT_EQ(Write(file, "x,y\r\n"), "");
    EXPECT_EQ(test::ReadFileBytes(file), "x,y\r\n");
    const struct stat info = LinkStatus(file);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (IsRoot()) {
        EXPECT_EQ(info.st_uid, kNobody);
        EXPECT_EQ(info.st_gid, kNoGroup);
    }
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"out.csv"});  // no temporary left
}

// The rename gives the name a new file, as every atomic save does: another
// hard link to the old file keeps the old content.
TEST_F(AtomicFileWriterTest, AHardLinkElsewhereKeepsTheOldContent) {
    const fs::path file = dir_ / "out.csv";
    const fs::path other = dir_ / "other.csv";
    std::ofstream(file) << "old";
    fs::create_hard_link(file, other);

    EXPECT_EQ(Write(file, "new"), "");
    EXPECT_EQ(test::ReadFileBytes(file), "new");
    EXPECT_EQ(test::ReadFileBytes(other), "old");
    EXPECT_EQ(LinkStatus(other).st_nlink, 1u);
}

TEST_F(AtomicFileWriterTest, SymbolicLinksStayLinksAndTheFileTheyNameReceivesTheBytes) {
    fs::create_directories(dir_ / "links");
    std::ofstream(dir_ / "existing.csv") << "old";
    const struct {
        const char* link;
        const char* named;  // relative to the link's folder
    } cases[] = {
        {"links/to-existing.csv", "../existing.csv"},
        {"links/to-missing.csv", "../missing.csv"},  // the file is made
        {"links/twice.csv", "to-existing.csv"},      // a link to a link
    };
    for (const auto& c : cases) {
        const fs::path link = dir_ / c.link;
        fs::create_symlink(c.named, link);
        const std::string bytes = std::string("through ") + c.link;
        EXPECT_EQ(Write(link, bytes), "") << c.link;
        EXPECT_TRUE(fs::is_symlink(link)) << c.link;
        EXPECT_EQ(fs::read_symlink(link), c.named) << c.link;
        EXPECT_EQ(test::ReadFileBytes(link), bytes) << c.link;
    }
    EXPECT_EQ(Names(dir_), (std::vector<std::string>{"existing.csv", "links", "missing.csv"}));
}

TEST_F(AtomicFileWriterTest, FifoIsWrittenInPlace) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string bytes(200'000, 'x');  // more than a pipe holds at once
    FifoReader reader(fifo);
    EXPECT_EQ(Write(fifo, bytes), "");
    EXPECT_EQ(reader.Join(), bytes);
    EXPECT_TRUE(S_ISFIFO(LinkStatus(fifo).st_mode));
}

// SIGPIPE would end the program (the window with its unsaved tally);
// instead the write fails, and no signal is left behind.
TEST_F(AtomicFileWriterTest, FifoWhoseReaderLeavesFailsTheWriteOnly) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    FifoReader reader(fifo, true);
    EXPECT_EQ(Write(fifo, std::string(1'000'000, 'x')), std::strerror(EPIPE));
    reader.Join();

    sigset_t pending, blocked;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, SIGPIPE));
}

TEST_F(AtomicFileWriterTest, CharacterDevicesAreWrittenInPlace) {
    const fs::path null = CharacterDevice("null", 3);
    EXPECT_EQ(Write(null, "x,y\r\n"), "");
    EXPECT_TRUE(S_ISCHR(LinkStatus(null).st_mode));

    const fs::path full = CharacterDevice("full", 7);  // every write fails with ENOSPC
    EXPECT_EQ(Write(full, "x,y\r\n"), std::strerror(ENOSPC));
    EXPECT_TRUE(S_ISCHR(LinkStatus(full).st_mode));
}

// A writer for files only refuses a FIFO without opening it (no reader
// comes, so an open would wait for ever) and a device, and leaves nothing
// behind; a file it writes as any writer does.
TEST_F(AtomicFileWriterTest, FilesOnlyRefusesFifosAndDevicesUnopened) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& target : {fifo, CharacterDevice("null", 3)}) {
        AtomicFileWriter writer(target, AtomicFileWriter::Accepts::FilesOnly);
        EXPECT_NE(writer.Reason(), "") << target;
        EXPECT_FALSE(writer.Write("x"));
        EXPECT_FALSE(writer.Commit());
    }
    EXPECT_TRUE(S_ISFIFO(LinkStatus(fifo).st_mode));

    const fs::path file = dir_ / "out.xlsx";
    std::ofstream(file) << "old";
    AtomicFileWriter writer(file, AtomicFileWriter::Accepts::FilesOnly);
    EXPECT_TRUE(writer.Write("new") && writer.Commit()) << writer.Reason();
    EXPECT_EQ(test::ReadFileBytes(file), "new");
    EXPECT_EQ(Names(dir_), (IsRoot() ? std::vector<std::string>{"null", "out.xlsx", "pipe"}
                                     : std::vector<std::string>{"out.xlsx", "pipe"}));
}

TEST_F(AtomicFileWriterTest, FoldersSocketsAndBlockDevicesAreRefused) {
    std::vector<fs::path> targets = {dir_ / "folder", dir_ / "socket"};
    fs::create_directories(targets[0]);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, targets[1].c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // A device number no driver answers to: were it opened, nothing is reached.
    const fs::path block = dir_ / "block";
    if (mknod(block.c_str(), S_IFBLK | 0600, makedev(259, 999999)) == 0) targets.push_back(block);

    for (const fs::path& target : targets) {
        const mode_t kind = LinkStatus(target).st_mode & S_IFMT;
        EXPECT_NE(Write(target, "x"), "") << target;
        EXPECT_EQ(LinkStatus(target).st_mode & S_IFMT, kind) << target;
    }
    EXPECT_EQ(Names(dir_).size(), targets.size());  // no temporary left
    EXPECT_EQ(Names(targets[0]), std::vector<std::string>{});
    close(sock);
}

// Root may write into any folder, so as root the write runs in a child
// process that has given root's rights up: the folder is then read-only
// for the writer as it would be for anyone.
std::string WriteAsOrdinaryUser(const fs::path& path, const std::string& bytes) {
    if (!IsRoot()) return Write(path, bytes);
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string reason = "cannot give up root";
        if (setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0)
            reason = Write(path, bytes);
        const ssize_t ignored = write(channel[1], reason.data(), reason.size());
        _exit(ignored < 0 ? 1 : 0);
    }
    close(channel[1]);
    std::string reason;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return reason;
}

TEST_F(AtomicFileWriterTest, AReadOnlyFolderKeepsTheOldFile) {
    const fs::path folder = dir_ / "read-only";
    const fs::path file = folder / "out.csv";
    fs::create_directories(folder);
    std::ofstream(file) << "old";
    if (IsRoot()) {
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNoGroup), 0);
        ASSERT_EQ(chown(file.c_str(), kNobody, kNoGroup), 0);
    }
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);  // the file itself may be written
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    EXPECT_EQ(WriteAsOrdinaryUser(file, "new"), std::strerror(EACCES));
    EXPECT_EQ(test::ReadFileBytes(file), "old");
    EXPECT_EQ(Names(folder), std::vector<std::string>{"out.csv"});
}

}  // namespace
}  // namespace quillmere::platform
