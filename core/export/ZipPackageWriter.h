#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct zip;

namespace quillmere {

// The bytes of one entry of an archive, made a piece at a time while the
// archive is written, so that a large part (a worksheet) is never whole in
// memory.
class StreamedPart {
public:
    virtual ~StreamedPart() = default;

    // How many bytes the pieces come to, known before the first one: the
    // archive's headers are sized from it.
    virtual std::uint64_t Size() const = 0;
    // Back to the first piece.
    virtual void Restart() = 0;
    // Appends the next piece to out; false, with nothing appended, after
    // the last one.
    virtual bool Next(std::string& out) = 0;
};

// A zip archive written by libzip to a file, each entry deflated at a fast
// level: the parts of a workbook are XML that repeats itself, and zlib's
// default level spends several times as long for a file a little smaller.
// The archive is a plain zip, ZIP64 only for an entry beyond 4 GB.
// Failures are kept, not thrown: Add and Close answer false and Error says
// why, in libzip's words.
class ZipPackageWriter {
public:
    // Creates the archive at file, or empties the file there. Nothing is
    // written before Close, which libzip does through a temporary file
    // beside it.
    explicit ZipPackageWriter(const std::filesystem::path& file);
    // An archive not closed is discarded; a file that was there stays as it was.
    ~ZipPackageWriter();
    ZipPackageWriter(const ZipPackageWriter&) = delete;
    ZipPackageWriter& operator=(const ZipPackageWriter&) = delete;

    // An entry named name (a part name without its leading "/") holding bytes.
    bool AddText(const std::string& name, std::string bytes);
    // An entry named name holding what part makes. part is read during
    // Close and must live until then.
    bool AddStreamed(const std::string& name, StreamedPart& part);

    // Writes the archive with every entry added. True when the file is whole.
    bool Close();

    // Empty while nothing failed.
    const std::string& Error() const { return error_; }

    struct Entry;

private:
    bool Add(const std::string& name, std::unique_ptr<Entry> entry);
    void KeepError();

    zip* archive_ = nullptr;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::string error_;
};

}  // namespace quillmere
