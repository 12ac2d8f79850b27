/*
 * Decides which reader gets a file and sorts failures into kinds. Folders are turned away first,
 * then the leading bytes are compared with two signatures, and only a file matching neither is
 * judged by its name. The chosen reader gets the path, not the stream used for the look.
 */
#include "OpenWorkbookSource.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "csv/CsvSource.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "xls/XlsSource.h"
#include "xlsx/XlsxSource.h"

namespace quillmere::workbook {

namespace {

// The kind of a failure to open path for reading, by the system's errno.
OpenFailure FailureOfErrno(int number) {
    switch (number) {
        case ENOENT:
        case ENOTDIR:
            return OpenFailure::Missing;
        case EACCES:
        case EPERM:
            return OpenFailure::NoPermission;
        case EISDIR:
            return OpenFailure::Folder;
        default:
            return OpenFailure::Unreadable;
    }
}

}  // namespace

std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error) {
    OpenFailure failure = OpenFailure::None;
    return OpenWorkbookSource(path, error, failure);
}

std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error,
                                                   OpenFailure& failure) {
    failure = OpenFailure::None;
    // A folder opens as a stream of no bytes on POSIX systems, and fails as
    // one not to be read on Windows: asked first.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = platform::PathText(path) + ": a folder, not a file";
        failure = OpenFailure::Folder;
        return nullptr;
    }
    // A stream need not set errno when it fails; cleared first, an old value cannot pass for the
    // reason, and 0 ends as Unreadable.
    errno = 0;
    std::ifstream file(platform::SystemPath(path), std::ios::binary);
    if (!file) {
        // Copied at once, because the calls that build the message may change errno.
        const int number = errno;
        error = "cannot open " + platform::PathText(path) + ": " + std::strerror(number);
        failure = FailureOfErrno(number);
        return nullptr;
    }
    std::array<unsigned char, 8> magic{};
    file.read(reinterpret_cast<char*>(magic.data()), magic.size());
    // A file may be shorter than 8 bytes: four are enough to match the zip signature, but the
    // compound file signature needs all eight.
    const auto got = static_cast<size_t>(file.gcount());
    file.close();

    static constexpr std::array<unsigned char, 4> kZip{'P', 'K', 0x03, 0x04};
    static constexpr std::array<unsigned char, 8> kCompoundFile{0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};
    std::unique_ptr<WorkbookSource> source;
    if (got >= kZip.size() && std::equal(kZip.begin(), kZip.end(), magic.begin())) {
        source = OpenXlsxSource(path, error);
    } else if (got == kCompoundFile.size() && magic == kCompoundFile) {
        bool encrypted = false;
        source = OpenXlsSource(path, error, &encrypted);
        // Set before the general rule at the end, which fills in Unreadable only where no kind is
        // known yet.
        if (!source && encrypted) failure = OpenFailure::PasswordProtected;
    } else if (IsCsvFileName(path)) {
        // A text file has no signature of its own: its name tells.
        source = OpenCsvSource(path, error);
    } else if (got == 0) {
        error = platform::PathText(path) + ": an empty file";
        failure = OpenFailure::Empty;
        return nullptr;
    } else {
        error = platform::PathText(path) + ": not a workbook (neither a zip nor a compound file)";
        failure = OpenFailure::NotWorkbook;
        return nullptr;
    }
    if (!source && failure == OpenFailure::None) failure = OpenFailure::Unreadable;
    return source;
}

}  // namespace quillmere::workbook
