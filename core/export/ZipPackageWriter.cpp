/*
 * Hands the parts of a package to libzip through a callback and lets it deflate them into one
 * archive. AddText and AddStreamed each wrap a part in an Entry, and Add registers that entry as a
 * libzip source. The content is read during Close, when zip_close drives Entry::Callback: open,
 * then reads that pull pieces from the part, then close. The first failure is kept in error_ and
 * makes later calls of Add and Close answer false.
 */
#include "ZipPackageWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstring>

#include "platform/PathText.h"

namespace quillmere {

namespace {

// zlib's fastest level. On a workbook's XML it gives files about a third
// larger than the default level does, in a fraction of the time.
constexpr zip_uint32_t kDeflateLevel = 1;

// A part held whole: the small fixed parts of a package.
class TextPart final : public StreamedPart {
public:
    explicit TextPart(std::string bytes) : bytes_(std::move(bytes)) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void Restart() override { given_ = false; }
    bool Next(std::string& out) override {
        // Stays false on further calls until Restart. Entry::Read relies on this, as it asks again
        // after the end was reached.
        if (given_) return false;
        out += bytes_;
        given_ = true;
        return true;
    }

private:
    std::string bytes_;
    bool given_ = false;
};

}  // namespace

// What libzip reads an entry through (a zip_source_function): the part and
// the piece it is handing out.
struct ZipPackageWriter::Entry {
    // Set by AddText; with AddStreamed it stays null and the caller keeps the part alive. Reading
    // goes through Part in both cases.
    std::unique_ptr<StreamedPart> Owned;
    StreamedPart* Part = nullptr;
    std::string Piece;
    // Bytes of Piece already handed out. Equal to its size when the next piece is due, as at the
    // start, when both are 0.
    std::size_t Taken = 0;
    std::uint64_t Made = 0;
    zip_error_t Error{};

    Entry() { zip_error_init(&Error); }
    ~Entry() { zip_error_fini(&Error); }

    zip_int64_t Read(char* data, zip_uint64_t length) {
        zip_uint64_t done = 0;
        // Pieces and reads need not match in length. With pieces of 5000 bytes and a read of 8000,
        // the first piece goes out whole, then 3000 bytes of the second, and Taken = 3000 is where
        // the next read goes on. An empty piece just makes the loop ask again.
        while (done < length) {
            if (Taken == Piece.size()) {
                Piece.clear();
                Taken = 0;
                if (!Part->Next(Piece)) break;
                Made += Piece.size();
                continue;
            }
            const auto n =
                static_cast<std::size_t>(std::min<zip_uint64_t>(length - done, Piece.size() - Taken));
            std::memcpy(data + done, Piece.data() + Taken, n);
            Taken += n;
            done += n;
        }
        // The headers were written for the size the part announced; a part
        // that made another number of bytes has a fault, and no archive is
        // better than one that only some programs read.
        if (done == 0 && Made != Part->Size()) {
            zip_error_set(&Error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
        return static_cast<zip_int64_t>(done);
    }

    static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        Entry& entry = *static_cast<Entry*>(state);
        switch (command) {
            case ZIP_SOURCE_OPEN:
                // An entry may be opened more than once, so each opening starts the part and the
                // counters over; a leftover Made would fail the size check in Read.
                entry.Part->Restart();
                entry.Piece.clear();
                entry.Taken = 0;
                entry.Made = 0;
                return 0;
            case ZIP_SOURCE_READ:
                return entry.Read(static_cast<char*>(data), length);
            case ZIP_SOURCE_CLOSE:
                entry.Piece = std::string();  // its memory back at once
                return 0;
            case ZIP_SOURCE_STAT: {
                if (length < sizeof(zip_stat_t)) {
                    zip_error_set(&entry.Error, ZIP_ER_INVAL, 0);
                    return -1;
                }
                auto* stat = static_cast<zip_stat_t*>(data);
                zip_stat_init(stat);
                stat->size = entry.Part->Size();
                stat->valid |= ZIP_STAT_SIZE;
                return sizeof(zip_stat_t);
            }
            case ZIP_SOURCE_ERROR:
                return zip_error_to_data(&entry.Error, data, length);
            case ZIP_SOURCE_FREE:
                return 0;  // the writer owns the entry
            case ZIP_SOURCE_SUPPORTS:
                // The -1 ends the argument list. Seeking is not offered, so an entry is read from
                // front to back.
                return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                      ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
            default:
                zip_error_set(&entry.Error, ZIP_ER_OPNOTSUPP, 0);
                return -1;
        }
    }
};

ZipPackageWriter::ZipPackageWriter(const std::filesystem::path& file) {
    int code = 0;
    archive_ = zip_open(platform::PathText(file).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        error_ = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
}

ZipPackageWriter::~ZipPackageWriter() {
    // Runs before the members are destroyed, so the entries still exist when libzip frees its
    // sources through Callback.
    if (archive_) zip_discard(archive_);
}

bool ZipPackageWriter::AddText(const std::string& name, std::string bytes) {
    auto entry = std::make_unique<Entry>();
    entry->Owned = std::make_unique<TextPart>(std::move(bytes));
    entry->Part = entry->Owned.get();
    return Add(name, std::move(entry));
}

bool ZipPackageWriter::AddStreamed(const std::string& name, StreamedPart& part) {
    auto entry = std::make_unique<Entry>();
    entry->Part = &part;
    return Add(name, std::move(entry));
}

bool ZipPackageWriter::Add(const std::string& name, std::unique_ptr<Entry> entry) {
    if (!archive_ || !error_.empty()) return false;
    zip_source_t* source = zip_source_function(archive_, &Entry::Callback, entry.get());
    if (!source) {
        KeepError();
        return false;
    }
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // A source that was not added still belongs to this code. Freeing it calls Callback, so
        // entry must still be alive here.
        zip_source_free(source);
        KeepError();
        return false;
    }
    // libzip keeps a bare pointer to the entry. Moving the unique_ptr or growing the vector leaves
    // the entry's address unchanged.
    entries_.push_back(std::move(entry));
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, kDeflateLevel) <
        0) {
        KeepError();
        return false;
    }
    return true;
}

bool ZipPackageWriter::Close() {
    if (!archive_ || !error_.empty()) return false;
    if (zip_close(archive_) < 0) {
        KeepError();
        return false;
    }
    // A successful zip_close has freed the archive, so the destructor must not discard it. After a
    // failed one it is still open and the destructor does.
    archive_ = nullptr;
    return true;
}

void ZipPackageWriter::KeepError() {
    if (error_.empty()) error_ = zip_strerror(archive_);
}

}  // namespace quillmere
