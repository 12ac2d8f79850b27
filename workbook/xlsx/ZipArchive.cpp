#include "ZipArchive.h"

#include <zip.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "DeflatedPart.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "workbook/ReaderLimits.h"

namespace quillmere::workbook {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

// OPC part names may be written with a leading slash in relationships; zip
// entries never have one.
std::string EntryName(std::string_view partName) {
    while (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
    return std::string(partName);
}

// The archive in the file at path, opened by the platform layer so that any
// name the file system holds opens; nullptr and code when it is none.
zip* OpenArchive(const std::filesystem::path& path, int& code) {
    std::FILE* file = platform::OpenFileForReading(path);
    if (!file) {
        code = errno == ENOENT ? ZIP_ER_NOENT : ZIP_ER_OPEN;
        return nullptr;
    }
    zip_error_t failure;
    zip_error_init(&failure);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &failure);  // now owns file
    if (!source) {
        std::fclose(file);
        code = zip_error_code_zip(&failure);
        zip_error_fini(&failure);
        return nullptr;
    }
    // Without ZIP_CHECKCONS: its strict comparison of local and central
    // headers refuses archives that Excel opens. A damaged entry still fails
    // when its part is read (bad data, CRC).
    zip* archive = zip_open_from_source(source, ZIP_RDONLY, &failure);
    if (!archive) {
        zip_source_free(source);
        code = zip_error_code_zip(&failure);
    }
    zip_error_fini(&failure);
    return archive;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::filesystem::path& path, std::string& error) {
    int code = 0;
    zip* archive = OpenArchive(path, code);
    if (!archive) {
        if (code == ZIP_ER_NOZIP)
            error = platform::PathText(path) + ": not a zip archive";
        else
            error = platform::PathText(path) + ": damaged zip archive: " + ZipErrorText(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::int64_t ZipArchive::Locate(std::string_view partName) const {
    const std::string name = EntryName(partName);
    if (name.empty()) return -1;
    return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

bool ZipArchive::Has(std::string_view partName) const { return Locate(partName) >= 0; }

std::uint64_t ZipArchive::DeclaredSize(std::string_view partName) const {
    const std::int64_t index = Locate(partName);
    if (index < 0) return 0;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return 0;
    return stat.size;
}

namespace {

constexpr std::size_t kChunk = ZipArchive::kChunk;
constexpr std::size_t kSlots = ZipArchive::kChunks;
// Parts from this size on are inflated on a second thread while the caller
// parses: inflating is a fifth of the work of reading a sheet.
constexpr std::uint64_t kThreadedFrom = 1 << 20;

std::string TooLarge(const std::string& name) {
    return name + ": part inflates beyond " + std::to_string(kMaxZipPartSize >> 30) + " GiB";
}

// A part's inflated bytes, from libzip or from DeflatedPart.
class InflatedBytes {
public:
    explicit InflatedBytes(zip_file_t* file) : file_(file) {}
    explicit InflatedBytes(DeflatedPart& part) : deflated_(&part) {}

    // As zip_fread.
    std::int64_t Read(char* out, std::size_t size) {
        return deflated_ ? deflated_->Read(out, size) : zip_fread(file_, out, size);
    }
    std::string Error() const { return deflated_ ? deflated_->Error() : zip_file_strerror(file_); }

private:
    zip_file_t* file_ = nullptr;
    DeflatedPart* deflated_ = nullptr;
};

// Inflates and hands over chunk by chunk on the calling thread.
bool ReadSerial(InflatedBytes& bytes, const std::string& name, const ZipArchive::ChunkSink& sink,
                std::string& error, char* buffer) {
    std::uint64_t total = 0;
    for (;;) {
        const std::int64_t got = bytes.Read(buffer, kChunk);
        if (got < 0) {
            error = name + ": damaged part: " + bytes.Error();
            return false;
        }
        if (got == 0) return sink(buffer, 0);
        total += static_cast<std::uint64_t>(got);
        if (total > kMaxZipPartSize) {
            error = TooLarge(name);
            return false;
        }
        if (!sink(buffer, static_cast<std::size_t>(got))) return false;
    }
}

// Inflates on a second thread into a ring of a few chunks (kSlots of them,
// one after the other from ring) while the sink runs on the calling thread,
// so the sink needs no locking of its own.
bool ReadThreaded(InflatedBytes& bytes, const std::string& name, const ZipArchive::ChunkSink& sink,
                  std::string& error, char* ring) {
    const auto buffer = [ring](std::size_t slot) { return ring + slot * kChunk; };
    std::array<std::size_t, kSlots> sizes{};

    std::mutex mutex;
    std::condition_variable changed;
    std::size_t produced = 0, consumed = 0;
    bool finished = false, stop = false;
    std::string producerError;

    const auto produce = [&] {
        std::uint64_t total = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || produced - consumed < kSlots; });
                if (stop) return;
            }
            // The slot is free: the consumer is done with it and waits for
            // later slots only.
            const std::int64_t got = bytes.Read(buffer(produced % kSlots), kChunk);
            std::lock_guard lock(mutex);
            if (got < 0) producerError = name + ": damaged part: " + bytes.Error();
            total += got > 0 ? static_cast<std::uint64_t>(got) : 0;
            if (total > kMaxZipPartSize) producerError = TooLarge(name);
            if (got <= 0 || !producerError.empty()) {
                finished = true;
                changed.notify_all();
                return;
            }
            sizes[produced % kSlots] = static_cast<std::size_t>(got);
            ++produced;
            changed.notify_all();
        }
    };

    std::thread producer;
    try {
        producer = std::thread(produce);
    } catch (const std::system_error&) {
        return ReadSerial(bytes, name, sink, error, ring);
    }

    const auto stopProducer = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
            changed.notify_all();
        }
        producer.join();
    };
    bool ok = true;
    try {
        for (;;) {
            std::size_t slot = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return produced > consumed || finished; });
                if (produced == consumed) break;
                slot = consumed % kSlots;
            }
            if (!sink(buffer(slot), sizes[slot])) {
                ok = false;
                break;
            }
            std::lock_guard lock(mutex);
            ++consumed;
            changed.notify_all();
        }
    } catch (...) {
        stopProducer();  // a joinable thread must not be destroyed
        throw;
    }
    stopProducer();
    if (!ok) return false;
    if (!producerError.empty()) {
        error = producerError;
        return false;
    }
    return sink(ring, 0);
}

}  // namespace

bool ZipArchive::ReadPart(std::string_view partName, const ChunkSink& sink, std::string& error) const {
    const std::string name = EntryName(partName);
    const std::int64_t index = Locate(partName);
    if (index < 0) {
        error = "missing part " + name;
        return false;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0) stat.valid = 0;
    // A deflated part that is not encrypted is inflated here, from its
    // compressed bytes; any other goes through libzip.
    const bool deflated = DeflatedPart::Available() && (stat.valid & ZIP_STAT_COMP_METHOD) &&
                          stat.comp_method == ZIP_CM_DEFLATE && (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                          stat.encryption_method == ZIP_EM_NONE;
    zip_file_t* file =
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), deflated ? ZIP_FL_COMPRESSED : 0);
    if (!file) {
        error = name + ": cannot open part: " + zip_strerror(archive_);
        return false;
    }
    // The chunks, and room for the compressed bytes after them.
    if (!chunks_) chunks_ = std::make_unique_for_overwrite<char[]>(kChunk * (kSlots + 1));
    std::optional<DeflatedPart> ownInflater;
    if (deflated)
        ownInflater.emplace(file, (stat.valid & ZIP_STAT_CRC) != 0, stat.crc, chunks_.get() + kChunk * kSlots,
                            kChunk);
    InflatedBytes bytes = ownInflater ? InflatedBytes(*ownInflater) : InflatedBytes(file);
    // The declared size only chooses the way of reading; the limit applies
    // to the bytes that actually come out of the inflater.
    const bool large = (stat.valid & ZIP_STAT_SIZE) && stat.size >= kThreadedFrom;
    const bool ok = large ? ReadThreaded(bytes, name, sink, error, chunks_.get())
                          : ReadSerial(bytes, name, sink, error, chunks_.get());
    ownInflater.reset();
    zip_fclose(file);
    return ok;
}

}  // namespace quillmere::workbook
