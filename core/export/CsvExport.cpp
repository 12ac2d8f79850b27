#include "CsvExport.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "core/export/NotSaved.h"
#include "core/export/OutputSizeLimit.h"
#include "platform/AtomicFileWriter.h"
#include "platform/Cp932Encoder.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

bool NeedsQuotes(std::u16string_view text) {
    // Without an early way out: the texts are short, and a loop of this
    // shape becomes a few vector instructions.
    bool needs = false;
    for (const char16_t c : text) needs |= c == u'"' || c == u',' || (c >= 0x0001 && c <= 0x0020);
    return needs;
}

void AppendField(Text& out, std::u16string_view text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += u'"';
    size_t from = 0;
    for (size_t quote = text.find(u'"'); quote != std::u16string_view::npos;
         quote = text.find(u'"', quote + 1)) {
        out.append(text.substr(from, quote + 1 - from));
        out += u'"';  // a quote inside is written twice
        from = quote + 1;
    }
    out.append(text.substr(from));
    out += u'"';
}

// The apostrophe is part of the text, so it stands inside any quotes.
void AppendCell(Text& out, std::u16string_view cell, FormulaGuard guard) {
    if (guard == FormulaGuard::Apostrophe && NeedsFormulaGuard(cell))
        AppendField(out, u'\'' + Text(cell));
    else
        AppendField(out, cell);
}

// The byte-order mark of a UTF-8 CSV. In UTF-8 a lone surrogate becomes
// U+FFFD, as the system's own conversion makes it.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// One line of the CSV, its CR LF included. Only the cells the row holds are
// looked up; an empty field adds nothing but its comma.
void AppendLine(Text& out, const TallyTable& table, int row, FormulaGuard guard) {
    const int cols = table.ColCount();
    const std::span<const HeldCell> cells = table.HeldCells(row);
    auto cell = cells.begin();
    if (cols == 1 && (cell == cells.end() || cell->Col != 0)) {
        out += u"\"\"";  // a lone empty field would make an empty line
    } else {
        for (int col = 0; col < cols; ++col) {
            if (col > 0) out += u',';
            if (cell != cells.end() && cell->Col == static_cast<std::uint32_t>(col))
                AppendCell(out, table.TextOf((cell++)->Id), guard);
        }
    }
    out += u"\r\n";
}

// Lines are gathered to about this many UTF-16 units, then encoded; the
// bytes go to the sink once they reach about twice as many.
constexpr std::size_t kTextBlock = 1 << 15;
constexpr std::size_t kByteBlock = 1 << 16;

// The lines are written in blocks of about this many fields, two blocks at
// a time: the second on another thread, which keeps its bytes until the
// first block's have gone to the sink. Looking up and encoding every field
// is most of a large table's writing. A block that would hold more bytes
// than kMostBytesAhead ends early, its lines whole.
constexpr std::size_t kBlockFields = 1 << 15;
constexpr std::size_t kMostBytesAhead = std::size_t{2} << 20;

// Lines of one table as bytes, for one thread.
class LineEncoder {
public:
    LineEncoder(const TallyTable& table, CsvEncoding encoding, FormulaGuard guard)
        : table_(table), guard_(guard) {
        if (encoding != CsvEncoding::Utf8) {
            codePage_ = std::make_unique<platform::Cp932Encoder>();
            if (!codePage_->Error().empty()) throw std::runtime_error(codePage_->Error());
        }
        text_.reserve(kTextBlock + kTextBlock / 4);
    }

    // Appends the lines of rows first .. end - 1 to bytes, stopping after
    // the line that brings bytes to `most` or more. The row after the last
    // one written.
    int Encode(int first, int end, std::string& bytes, std::size_t most) {
        int row = first;
        for (int k = first; k < std::min(first + kRowsAhead, end); ++k) PrefetchEntries(k);
        for (int k = first; k < std::min(first + kRowsAhead / 2, end); ++k) PrefetchUnits(k);
        while (row < end && bytes.size() < most) {
            if (row + kRowsAhead < end) PrefetchEntries(row + kRowsAhead);
            if (row + kRowsAhead / 2 < end) PrefetchUnits(row + kRowsAhead / 2);
            AppendLine(text_, table_, row++, guard_);
            if (text_.size() >= kTextBlock) Flush(bytes);
        }
        Flush(bytes);
        return row;
    }

    // Characters written as "?" for want of a mapping, so far.
    std::size_t Replaced() const { return codePage_ ? codePage_->Replaced() : 0; }

private:
    // A line's texts lie at random places in the pool (the answers' in the
    // order the responses came): where each text is kept is asked for a few
    // rows ahead, its units once that has come.
    static constexpr int kRowsAhead = 4;
    void PrefetchEntries(int row) const {
        for (const HeldCell& cell : table_.HeldCells(row)) table_.PrefetchTextEntry(cell.Id);
    }
    void PrefetchUnits(int row) const {
        for (const HeldCell& cell : table_.HeldCells(row)) table_.PrefetchTextUnits(cell.Id);
    }

    // Lines end whole in text_, so no surrogate pair is split between two calls.
    void Flush(std::string& bytes) {
        if (codePage_)
            codePage_->Append(text_, bytes);
        else
            AppendUtf8(text_, bytes);
        text_.clear();
    }

    const TallyTable& table_;
    FormulaGuard guard_;
    std::unique_ptr<platform::Cp932Encoder> codePage_;
    Text text_;
};

}  // namespace

Text BuildCsvText(const TallyTable& table, FormulaGuard guard) {
    size_t length = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        length += static_cast<size_t>(table.ColCount()) + 1;
        for (const HeldCell& cell : table.HeldCells(row)) length += table.TextOf(cell.Id).size();
    }
    Text out;
    out.reserve(length + length / 8);
    for (int row = 0; row < table.RowCount(); ++row) AppendLine(out, table, row, guard);
    return out;
}

std::string EncodeCsv(const Text& text, CsvEncoding encoding) {
    if (encoding == CsvEncoding::Utf8) {
        std::string out(kUtf8Mark);
        AppendUtf8(text, out);
        return out;
    }
    std::string bytes;
    std::string error;
    if (!platform::EncodeCp932(text, bytes, error)) throw std::runtime_error(error);
    return bytes;
}

// The commands refuse a table too large in the user's language before they
// write (RefuseOversizedCsv); the checks here only keep a caller that did
// not from writing gigabytes.
constexpr Language kBackstopLanguage = Language::Japanese;

bool WriteCsv(const TallyTable& table, CsvEncoding encoding, FormulaGuard guard, const CsvSink& sink,
              std::size_t* replaced) {
    if (const std::optional<Text> refusal =
            OversizedOutputMessage(table.RowCount(), table.ColCount(), kBackstopLanguage))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    if (replaced) *replaced = 0;
    LineEncoder here(table, encoding, guard);
    std::optional<LineEncoder> there;  // made when a table has a second block
    std::string bytes(encoding == CsvEncoding::Utf8 ? kUtf8Mark : std::string_view());
    bytes.reserve(kByteBlock + kTextBlock * 3);
    // The other thread's bytes, two by turns: it encodes its next block into
    // one while the last one's go to the sink, so that it does not wait for
    // the writing.
    std::string bytesThere[2];
    int turn = 0;
    // Declared after what the other thread uses: leaving early, its
    // destructor waits for that thread before any of it goes.
    std::future<int> ahead;
    const int rows = table.RowCount();
    const int blockRows =
        static_cast<int>(std::max<std::size_t>(kBlockFields / static_cast<std::size_t>(table.ColCount()), 1));
    // The rows from `from` are encoded in pairs of blocks: this thread's up
    // to middle, the other's from middle to end.
    int middle = 0;
    const auto startPair = [&](int from) {
        middle = std::min(from, rows - blockRows) + blockRows;
        const int end = std::min(middle, rows - blockRows) + blockRows;
        if (middle >= end) return;
        if (!there) there.emplace(table, encoding, guard);
        std::string& into = bytesThere[turn];
        into.clear();
        ahead = std::async(std::launch::async, [&there, &into, from = middle, end] {
            return there->Encode(from, end, into, kMostBytesAhead);
        });
    };
    // Read once the other thread is done with its encoder.
    const auto count = [&] {
        if (replaced) *replaced = here.Replaced() + (there ? there->Replaced() : 0);
    };
    const auto fail = [&] {
        if (ahead.valid()) ahead.wait();
        count();
        return false;
    };
    int row = 0;
    startPair(row);
    while (row < rows) {
        while (row < middle) {
            row = here.Encode(row, middle, bytes, kByteBlock);
            if (bytes.size() < kByteBlock) continue;
            if (!sink(bytes)) return fail();
            bytes.clear();
        }
        if (!ahead.valid()) break;
        row = ahead.get();
        if (!bytes.empty() && !sink(bytes)) return fail();
        bytes.clear();
        std::string& done = bytesThere[turn];
        turn = 1 - turn;
        if (row < rows) startPair(row);
        if (!done.empty() && !sink(done)) return fail();
    }
    count();
    return bytes.empty() || sink(bytes);
}

std::size_t SaveCsvFile(const TallyTable& table, const std::filesystem::path& path, Language language,
                        CsvEncoding encoding, FormulaGuard guard) {
    // Before the writer is made: it makes its temporary file, or waits for a
    // FIFO's reader, at once.
    if (const std::optional<Text> refusal =
            OversizedOutputMessage(table.RowCount(), table.ColCount(), language))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    std::error_code ignored;
    const std::filesystem::path fullPath = std::filesystem::absolute(path, ignored);
    // Without a Commit the writer removes its temporary file: a file there
    // keeps its content also when an exception leaves here.
    platform::AtomicFileWriter writer(fullPath);
    std::size_t replaced = 0;
    WriteCsv(
        table, encoding, guard, [&writer](std::string_view block) { return writer.Write(block); }, &replaced);
    if (!writer.Commit()) throw NotSaved(fullPath, writer.Failure(), writer.Reason(), language);
    return replaced;
}

}  // namespace quillmere
