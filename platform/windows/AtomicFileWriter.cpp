#include "platform/AtomicFileWriter.h"

#include <windows.h>

#include <algorithm>
#include <limits>

#include "platform/windows/ApiPath.h"
#include "platform/windows/SystemMessage.h"

namespace quillmere::platform {

namespace {

namespace fs = std::filesystem;

enum class TargetKind {
    NewFile,       // nothing there: the temporary file is moved to the name
    ExistingFile,  // a file on a disk: replaced by the temporary file
    InPlace,       // a device (NUL, CON, a printer port) or a named pipe
};

// False with GetLastError set when a write fails.
bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

struct AtomicFileWriter::State {
    TargetKind Kind = TargetKind::NewFile;
    std::wstring Target;     // as the API opens it
    std::wstring Temporary;  // empty when writing in place
    HANDLE File = INVALID_HANDLE_VALUE;
    DWORD Attributes = 0;  // ExistingFile: those the new file takes over
    WriteFailure Failure = WriteFailure::None;
    std::string Reason;
    bool Committed = false;

    bool Failed() const { return Failure != WriteFailure::None; }
    // Keeps the first failure only: it is the one that says why.
    bool Fail(WriteFailure failure, std::string reason) {
        if (!Failed()) {
            Failure = failure == WriteFailure::None ? WriteFailure::Other : failure;
            Reason = std::move(reason);
        }
        return false;
    }
    bool FailWithSystem(DWORD error) {
        return Fail(WriteFailureOf(std::error_code(static_cast<int>(error), std::system_category())),
                    SystemMessage(error));
    }

    // Looks at what the name holds by opening it for writing without
    // changing it: a device answers as such, a file on a disk that may not
    // be written (read-only, or held by a program that shares no writing)
    // refuses here, before anything is made.
    void Examine(const fs::path& target, Accepts accepts) {
        Target = ApiPath(target);
        const HANDLE existing =
            CreateFileW(Target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (existing == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND) {
                Kind = TargetKind::NewFile;
                OpenTemporary(target);
                return;
            }
            const DWORD attributes = GetFileAttributesW(Target.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
                Fail(WriteFailure::Folder, "a folder");
            else
                FailWithSystem(error);
            return;
        }
        switch (GetFileType(existing)) {
            case FILE_TYPE_DISK: {
                CloseHandle(existing);
                // Windows refuses to open a read-only file for writing; a
                // program running with more rights (Wine as root) may not,
                // and the attribute is what the user set to keep the file.
                const DWORD attributes = GetFileAttributesW(Target.c_str());
                if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
                    FailWithSystem(ERROR_ACCESS_DENIED);
                    return;
                }
                constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
                Attributes = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKept;
                // Replacing needs the right to delete the old file, which a
                // program holding it open may not share: seen now, before
                // anything is written, rather than when the file is done.
                const HANDLE deletable = CreateFileW(Target.c_str(), DELETE,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                if (deletable == INVALID_HANDLE_VALUE) {
                    FailWithSystem(GetLastError());
                    return;
                }
                CloseHandle(deletable);
                Kind = TargetKind::ExistingFile;
                OpenTemporary(target);
                return;
            }
            case FILE_TYPE_CHAR:
            case FILE_TYPE_PIPE:
                if (accepts == Accepts::FilesOnly) {
                    CloseHandle(existing);
                    Fail(WriteFailure::StreamRefused, "a pipe or a device, for a file that must be whole");
                    return;
                }
                Kind = TargetKind::InPlace;
                File = existing;
                return;
            default:
                CloseHandle(existing);
                Fail(WriteFailure::SpecialFile, "a kind of file that is not written");
        }
    }

    // A new file beside the target, under a name no other file has.
    void OpenTemporary(const fs::path& target) {
        fs::path folder = target.parent_path();
        if (folder.empty()) folder = L".";
        const unsigned long long seed =
            (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^ GetTickCount64();
        for (unsigned attempt = 0; attempt < 100; ++attempt) {
            const std::wstring name = L".quillmere-" + std::to_wstring(seed + attempt) + L".tmp";
            const std::wstring temporary = ApiPath(folder / name);
            File = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            if (File != INVALID_HANDLE_VALUE) {
                Temporary = temporary;
                return;
            }
            const DWORD error = GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
                FailWithSystem(error);
                return;
            }
        }
        FailWithSystem(ERROR_FILE_EXISTS);
    }

    void Discard() {
        if (File != INVALID_HANDLE_VALUE) CloseHandle(File);
        File = INVALID_HANDLE_VALUE;
        if (!Temporary.empty()) DeleteFileW(Temporary.c_str());
        Temporary.clear();
    }

    bool CommitInPlace() {
        const HANDLE file = File;
        File = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file)) return FailWithSystem(GetLastError());
        return true;
    }

    // Flushes the temporary file to disk and puts it in the target's
    // place: ReplaceFileW keeps the replaced file's attributes, security
    // and streams; MoveFileExW gives a new name its file and returns only
    // once the move is on the disk.
    bool CommitTemporary() {
        if (!FlushFileBuffers(File)) return FailWithSystem(GetLastError());
        const HANDLE file = File;
        File = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file)) return FailWithSystem(GetLastError());
        constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
        if (Kind == TargetKind::ExistingFile) {
            // ReplaceFileW merges the attributes itself; not every
            // implementation of it does, so they are set beforehand too.
            if (Attributes != 0) SetFileAttributesW(Temporary.c_str(), Attributes);
            if (ReplaceFileW(Target.c_str(), Temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                             nullptr, nullptr)) {
                Temporary.clear();
                return true;
            }
            const DWORD error = GetLastError();
            // The old file was taken away but the new one not moved in: the
            // name is empty, so give it the new file as a new name gets it.
            // Any other failure left both files where they were.
            if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT && error != ERROR_FILE_NOT_FOUND)
                return FailWithSystem(error);
        }
        if (!MoveFileExW(Temporary.c_str(), Target.c_str(), kMoveFlags))
            return FailWithSystem(GetLastError());
        Temporary.clear();
        return true;
    }
};

AtomicFileWriter::AtomicFileWriter(const std::filesystem::path& target, Accepts accepts)
    : state_(std::make_unique<State>()) {
    state_->Examine(target, accepts);
}

AtomicFileWriter::~AtomicFileWriter() { state_->Discard(); }

bool AtomicFileWriter::Write(std::string_view bytes) {
    State& s = *state_;
    if (s.Failed() || s.File == INVALID_HANDLE_VALUE || s.Committed)
        return s.Fail(WriteFailure::Other, "the file is already closed");
    if (!WriteAll(s.File, bytes)) return s.FailWithSystem(GetLastError());
    return true;
}

bool AtomicFileWriter::Commit() {
    State& s = *state_;
    if (s.Failed() || s.File == INVALID_HANDLE_VALUE || s.Committed)
        return s.Fail(WriteFailure::Other, "the file is already closed");
    s.Committed = true;
    const bool done = s.Kind == TargetKind::InPlace ? s.CommitInPlace() : s.CommitTemporary();
    if (!done) s.Discard();
    return done;
}

WriteFailure AtomicFileWriter::Failure() const { return state_->Failure; }

const std::string& AtomicFileWriter::Reason() const { return state_->Reason; }

}  // namespace quillmere::platform
