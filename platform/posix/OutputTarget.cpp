#include "platform/posix/OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmere::platform {

namespace {

// As many links as the kernel follows in one lookup before it answers ELOOP.
constexpr int kMaxLinks = 40;

OutputTarget Refused(WriteFailure failure, std::string reason) {
    OutputTarget target;
    target.Kind = OutputTargetKind::Refused;
    target.Failure = failure;
    target.Reason = std::move(reason);
    return target;
}

OutputTarget RefusedBySystem(int error) {
    return Refused(WriteFailureOf(std::error_code(error, std::generic_category())), std::strerror(error));
}

// Replaces path by the name at the end of its chain of symbolic links, also
// when that name does not exist yet (the link is dangling). False, with
// errno set, when a link cannot be read or the chain does not end.
bool FollowLinks(std::string& path) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        std::string named(static_cast<size_t>(info.st_size) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), named.data(), named.size());
        if (length < 0) return false;
        named.resize(static_cast<size_t>(length));
        path = named.starts_with('/') ? named : FolderOf(path) + "/" + named;
    }
    errno = ELOOP;
    return false;
}

bool SameNode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

OutputTarget ExamineOutputTarget(const std::filesystem::path& given) {
    const std::string& path = given.native();
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) return RefusedBySystem(errno);
        OutputTarget target;
        target.Kind = OutputTargetKind::NewFile;
        target.Path = path;
        if (!FollowLinks(target.Path)) return RefusedBySystem(errno);
        return target;
    }

    if (S_ISREG(info.st_mode)) {
        OutputTarget target;
        target.Kind = OutputTargetKind::RegularFile;
        target.Path = path;
        target.Mode = info.st_mode & 07777;
        target.Owner = info.st_uid;
        target.Group = info.st_gid;
        if (!FollowLinks(target.Path)) return RefusedBySystem(errno);
        // A link of /proc/self/fd can name a file that is no longer in any
        // folder; a rename there would make a new file beside the old one.
        struct stat named {};
        if (stat(target.Path.c_str(), &named) != 0 || !SameNode(named, info))
            return Refused(WriteFailure::Changed, "the name no longer leads to this file");
        return target;
    }
    if (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode)) {
        OutputTarget target;
        target.Kind = OutputTargetKind::InPlace;
        target.Path = path;
        return target;
    }
    if (S_ISDIR(info.st_mode)) return RefusedBySystem(EISDIR);
    if (S_ISBLK(info.st_mode)) return Refused(WriteFailure::SpecialFile, "a block device");
    return Refused(WriteFailure::SpecialFile, "a socket");
}

}  // namespace quillmere::platform
