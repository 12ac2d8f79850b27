#include "platform/AtomicFileWriter.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "platform/posix/OutputTarget.h"

namespace quillmere::platform {

namespace {

// Holds SIGPIPE back from this thread while it writes, so that a pipe whose
// reader has gone ends the write with EPIPE instead of ending the program;
// a SIGPIPE raised meanwhile is taken away again, one already pending kept.
class PipeSignalHeldBack {
public:
    PipeSignalHeldBack() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previous_);
        wasPending_ = IsPending();
    }
    ~PipeSignalHeldBack() {
        if (!wasPending_ && IsPending()) {
            const timespec noWait{};
            sigtimedwait(&pipeSignal_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeldBack(const PipeSignalHeldBack&) = delete;
    PipeSignalHeldBack& operator=(const PipeSignalHeldBack&) = delete;

private:
    static bool IsPending() {
        sigset_t pending;
        sigpending(&pending);
        return sigismember(&pending, SIGPIPE) == 1;
    }
    sigset_t pipeSignal_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

// False with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename in folder last through a power cut. Best effort: when
// the folder cannot be flushed the rename is done all the same, and the
// name then holds the old or the new content, each of them whole.
void FlushFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A temporary file is handed to the disk in steps of this many bytes as it
// is written, so that the flush in Commit waits for the last step only, not
// for the whole file to start going out then.
constexpr off_t kWritebackStep = off_t{4} << 20;

void StartWriteback(int fd, off_t from, off_t bytes) {
#ifdef __linux__
    sync_file_range(fd, from, bytes, SYNC_FILE_RANGE_WRITE);  // only a head start: fsync still follows
#else
    (void)fd, (void)from, (void)bytes;
#endif
}

}  // namespace

struct AtomicFileWriter::State {
    OutputTarget Target;
    int Fd = -1;
    std::string Temporary;  // empty when writing in place
    mode_t Mode = 0666;     // of the file put in place
    WriteFailure Failure = WriteFailure::None;
    std::string Reason;
    bool Committed = false;
    off_t Written = 0;  // bytes written to the temporary file
    off_t Started = 0;  // of which the disk was asked to take so far

    bool Failed() const { return Failure != WriteFailure::None; }
    // Keeps the first failure only: it is the one that says why.
    bool Fail(WriteFailure failure, std::string reason) {
        if (!Failed()) {
            Failure = failure == WriteFailure::None ? WriteFailure::Other : failure;
            Reason = std::move(reason);
        }
        return false;
    }
    bool FailWithSystem(int error) {
        return Fail(WriteFailureOf(std::error_code(error, std::generic_category())), std::strerror(error));
    }

    // A FIFO or a character device: opened without O_TRUNC (it has no
    // length) and written as it stands. Opening a FIFO waits for its
    // reader, as cp does.
    void OpenInPlace() {
        Fd = open(Target.Path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (Fd < 0) {
            FailWithSystem(errno);
            return;
        }
        // Between the look and the open the name may have come to mean a
        // regular file, which must not be overwritten without truncation.
        struct stat opened {};
        if (fstat(Fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
            close(Fd);
            Fd = -1;
            Fail(WriteFailure::Changed, "the file changed its kind before it was written");
        }
    }

    // A temporary file beside Target.Path, to be renamed over it by Commit.
    void OpenTemporary() {
        if (Target.Kind == OutputTargetKind::RegularFile) {
            if (faccessat(AT_FDCWD, Target.Path.c_str(), W_OK, AT_EACCESS) != 0) {  // a read-only file stays
                FailWithSystem(errno);
                return;
            }
            Mode = Target.Mode;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            Mode &= ~mask;
        }
        const std::string pattern = FolderOf(Target.Path) + "/.quillmere-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        Fd = mkostemp(name.data(), O_CLOEXEC);
        if (Fd < 0) {
            FailWithSystem(errno);
            return;
        }
        Temporary = name.data();
        // The owner is kept where the system lets us (root, or a group we
        // are in); the change of owner comes first because it clears set-id
        // bits.
        if (Target.Kind == OutputTargetKind::RegularFile) {
            [[maybe_unused]] const int ignored = fchown(Fd, Target.Owner, Target.Group);
        }
    }

    // Closes the file; when it was a temporary one that was not put in
    // place, removes it too.
    void Discard() {
        if (Fd >= 0) close(Fd);
        Fd = -1;
        if (!Temporary.empty()) unlink(Temporary.c_str());
        Temporary.clear();
    }

    bool CommitInPlace() {
        const int fd = Fd;
        Fd = -1;
        if (close(fd) != 0) return FailWithSystem(errno);
        return true;
    }

    // Flushes the temporary file to disk and renames it over Target.Path,
    // so that a reader or a power cut finds the old content or the new one.
    bool CommitTemporary() {
        if (fchmod(Fd, Mode) != 0 || fsync(Fd) != 0) return FailWithSystem(errno);
        const int fd = Fd;
        Fd = -1;
        if (close(fd) != 0) return FailWithSystem(errno);
        if (rename(Temporary.c_str(), Target.Path.c_str()) != 0) return FailWithSystem(errno);
        Temporary.clear();
        FlushFolder(FolderOf(Target.Path));
        return true;
    }
};

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Accepts accepts)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.Target = ExamineOutputTarget(target);
    switch (s.Target.Kind) {
        case OutputTargetKind::NewFile:
        case OutputTargetKind::RegularFile:
            s.OpenTemporary();
            return;
        case OutputTargetKind::InPlace:
            // Not even opened: opening a FIFO would wait for its reader.
            if (accepts == Accepts::FilesOnly) {
                s.Fail(WriteFailure::StreamRefused, "a pipe or a device, for a file that must be whole");
                return;
            }
            s.OpenInPlace();
            return;
        case OutputTargetKind::Refused:
            break;
    }
    s.Fail(s.Target.Failure, s.Target.Reason);
}

AtomicFileWriter::~AtomicFileWriter() { state_->Discard(); }

bool AtomicFileWriter::Write(std::string_view bytes) {
    State& s = *state_;
    if (s.Failed() || s.Fd < 0 || s.Committed)
        return s.Fail(WriteFailure::Other, "the file is already closed");
    bool written = false;
    int writeError = 0;
    {
        const PipeSignalHeldBack heldBack;
        written = WriteAll(s.Fd, bytes);
        writeError = errno;
    }
    if (!written) return s.FailWithSystem(writeError);
    s.Written += static_cast<off_t>(bytes.size());
    if (!s.Temporary.empty() && s.Written - s.Started >= kWritebackStep) {
        StartWriteback(s.Fd, s.Started, s.Written - s.Started);
        s.Started = s.Written;
    }
    return true;
}

bool AtomicFileWriter::Commit() {
    State& s = *state_;
    if (s.Failed() || s.Fd < 0 || s.Committed)
        return s.Fail(WriteFailure::Other, "the file is already closed");
    s.Committed = true;
    const bool done = s.Temporary.empty() ? s.CommitInPlace() : s.CommitTemporary();
    if (!done) s.Discard();
    return done;
}

WriteFailure AtomicFileWriter::Failure() const { return state_->Failure; }

const std::string& AtomicFileWriter::Reason() const { return state_->Reason; }

}  // namespace quillmere::platform
