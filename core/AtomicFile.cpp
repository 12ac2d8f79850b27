#include "AtomicFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "OutputTarget.h"

namespace quillmere {

namespace {

std::string SystemReason(int error) { return std::strerror(error); }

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
bool WriteAll(int fd, const std::string& bytes) {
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

// A FIFO or a character device: opened without O_TRUNC (it has no length)
// and written as it stands. Opening a FIFO waits for its reader, as cp does.
bool WriteInPlace(const std::string& path, const std::string& bytes, std::string& reason) {
    const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    // Between the look and the open the name may have come to mean a
    // regular file, which must not be overwritten without truncation.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
        close(fd);
        reason = "書き込む前にファイルの種類が変わりました。";
        return false;
    }
    bool written = false;
    int writeError = 0;
    {
        const PipeSignalHeldBack heldBack;
        written = WriteAll(fd, bytes);
        writeError = errno;
    }
    if (close(fd) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) reason = SystemReason(writeError);
    return written;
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

// Writes bytes to a temporary file beside target.Path, flushes it to disk
// and renames it over target.Path, so that a reader or a power cut finds the
// old content or the new one, never a part.
bool ReplaceByRename(const OutputTarget& target, const std::string& bytes, std::string& reason) {
    mode_t mode = 0666;
    if (target.Kind == OutputTargetKind::RegularFile) {
        if (faccessat(AT_FDCWD, target.Path.c_str(), W_OK, AT_EACCESS) != 0) {  // a read-only file stays
            reason = SystemReason(errno);
            return false;
        }
        mode = target.Mode;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode &= ~mask;
    }

    const std::string folder = FolderOf(target.Path);
    const std::string pattern = folder + "/.quillmere-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    const std::string temporary(name.data());

    // The owner is kept where the system lets us (root, or a group we are
    // in); the change of owner comes first because it clears set-id bits.
    if (target.Kind == OutputTargetKind::RegularFile) {
        [[maybe_unused]] const int ignored = fchown(fd, target.Owner, target.Group);
    }
    const bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        reason = SystemReason(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), target.Path.c_str()) != 0) {
        reason = SystemReason(errno);
        unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string& reason) {
    const OutputTarget target = ExamineOutputTarget(path);
    switch (target.Kind) {
        case OutputTargetKind::NewFile:
        case OutputTargetKind::RegularFile:
            return ReplaceByRename(target, bytes, reason);
        case OutputTargetKind::InPlace:
            return WriteInPlace(target.Path, bytes, reason);
        case OutputTargetKind::Refused:
            break;
    }
    reason = target.Reason;
    return false;
}

}  // namespace quillmere
