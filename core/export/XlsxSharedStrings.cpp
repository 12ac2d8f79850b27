/*
 * Numbers the distinct texts a table shows and writes them out as the shared string part, in
 * pieces. The constructor walks the shown cells once to fix each text's index, then adds up the
 * exact size of the part. Next produces those bytes afterwards, with next_ as the only state that
 * moves. ItemSize and AppendItem must therefore agree byte for byte, or Size would not match what
 * is written.
 */
#include "XlsxSharedStrings.h"

#include <algorithm>

#include "core/export/XlsxXstring.h"

namespace quillmere {

namespace {

constexpr std::uint32_t kNotShown = UINT32_MAX;
// Pieces of about this size keep libzip's reads cheap and the memory small.
constexpr std::size_t kPieceSize = 64 * 1024;

constexpr std::string_view kItemStart = "<si><t>";
// Spreadsheet programs drop the whitespace at either end of a text that is
// not marked to be kept.
constexpr std::string_view kKeptItemStart = "<si><t xml:space=\"preserve\">";
constexpr std::string_view kItemEnd = "</t></si>";
constexpr std::string_view kEnd = "</sst>";

bool IsXmlSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

bool KeepsSpace(std::u16string_view text) {
    return !text.empty() && (IsXmlSpace(text.front()) || IsXmlSpace(text.back()));
}

bool ContainsLineBreak(std::u16string_view text) {
    for (char16_t c : text)
        if (c == u'\n' || c == u'\r') return true;
    return false;
}

// What AppendItem writes for text, counted.
std::uint64_t ItemSize(std::u16string_view text) {
    return (KeepsSpace(text) ? kKeptItemStart : kItemStart).size() + XlsxXstringSize(text) + kItemEnd.size();
}

}  // namespace

XlsxSharedStrings::XlsxSharedStrings(const TallyTable& table) : table_(table) {
    const auto cols = static_cast<std::uint32_t>(table.ColCount());
    const int rows = std::min(table.RowCount(), table.StoredRowCount());
    std::uint64_t cells = 0;
    for (int row = 0; row < rows; ++row) {
        for (const HeldCell& cell : table.HeldCells(row)) {
            if (cell.Col >= cols) break;  // hidden cells follow in column order
            ++cells;
            // An id can lie well past the end, so the index grows to hold it, at least doubling to
            // keep copying rare; new slots start as kNotShown.
            if (cell.Id >= indexOf_.size())
                indexOf_.resize(std::max<std::size_t>(cell.Id + 1, indexOf_.size() * 2), kNotShown);
            if (indexOf_[cell.Id] != kNotShown) continue;
            // The next index is the number of texts so far: ids met as 7, 3, 7 get 0, 1 and 0
            // again.
            indexOf_[cell.Id] = static_cast<std::uint32_t>(ids_.size());
            ids_.push_back(cell.Id);
            lineBreaks_.push_back(ContainsLineBreak(table.TextOf(cell.Id)));
        }
    }
    // count takes in repeated texts, uniqueCount does not.
    head_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
        std::to_string(cells) + "\" uniqueCount=\"" + std::to_string(ids_.size()) + "\">";
    size_ = head_.size() + kEnd.size();
    for (const TextId id : ids_) size_ += ItemSize(table.TextOf(id));
}

void XlsxSharedStrings::AppendItem(std::uint32_t index, std::string& out) const {
    const std::u16string_view text = table_.TextOf(ids_[index]);
    out += KeepsSpace(text) ? kKeptItemStart : kItemStart;
    AppendXlsxXstring(text, out);
    out += kItemEnd;
}

bool XlsxSharedStrings::Next(std::string& out) {
    if (next_ > ids_.size() + 1) return false;
    if (next_ == 0) {
        out += head_;
        ++next_;
        return true;
    }
    const std::size_t start = out.size();
    // The size is tested between items, so a long text can carry a piece past kPieceSize.
    while (next_ <= ids_.size() && out.size() - start < kPieceSize)
        AppendItem(static_cast<std::uint32_t>(next_++ - 1), out);
    // If the items filled the piece, the end tag waits for the next call. With two texts, next_ is
    // 3 before the end tag and 4 when all is done.
    if (next_ == ids_.size() + 1 && out.size() - start < kPieceSize) {
        out += kEnd;
        ++next_;
    }
    return true;
}

}  // namespace quillmere
