#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/export/ZipPackageWriter.h"
#include "core/table/TallyTable.h"

namespace quillmere {

// The shared string table of a workbook of table (SST, ECMA-376 Part 1,
// 18.4.9): every distinct text of the cells within the table's counts once,
// in the order the cells first show it, row by row. The pool already holds
// each text once under an id; this numbers the ids the table shows, so that
// the texts of hidden cells or of another table on the same pool never
// reach the file.
//
// Made in pieces as the archive reads it (StreamedPart). Refers to table,
// which must live and stay unchanged as long as this does.
class XlsxSharedStrings final : public StreamedPart {
public:
    explicit XlsxSharedStrings(const TallyTable& table);

    // The index of a text the table shows, by its id in the pool.
    std::uint32_t IndexOf(TextId id) const { return indexOf_[id]; }
    // Whether that text has a line break, so that its cell wraps.
    bool HasLineBreak(std::uint32_t index) const { return lineBreaks_[index]; }
    // Distinct texts; none for a table whose cells are all empty.
    std::size_t UniqueCount() const { return ids_.size(); }

    std::uint64_t Size() const override { return size_; }
    void Restart() override { next_ = 0; }
    bool Next(std::string& out) override;

private:
    void AppendItem(std::uint32_t index, std::string& out) const;

    const TallyTable& table_;
    std::vector<std::uint32_t> indexOf_;  // by TextId; only those shown are set
    std::vector<TextId> ids_;             // by index
    std::vector<bool> lineBreaks_;        // by index
    std::string head_;
    std::uint64_t size_ = 0;
    std::size_t next_ = 0;  // 0: the head; 1 + i: item i; then the end tag
};

}  // namespace quillmere
