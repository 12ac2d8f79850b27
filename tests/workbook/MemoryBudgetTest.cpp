// The reader's memory budget: buffers grow within it, a refusal leaves them
// as they were, and the sheet builder asks it for every cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/FakeWorkbookSource.h"
#include "workbook/sheet/MemoryBudget.h"
#include "workbook/sheet/SheetBuilder.h"

namespace quillmere::workbook {
namespace {

using test::NumberCell;

TEST(MemoryBudget, GrowsBuffersWithinTheLimitAndRefusesBeyondIt) {
    MemoryBudget budget(4096);
    std::vector<std::uint32_t> numbers;
    std::u16string text;
    std::size_t refusals = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::size_t usedBefore = budget.Used();
        const auto capacityBefore = numbers.capacity();
        if (!budget.MakeRoom(numbers, 1)) {
            ++refusals;
            EXPECT_EQ(numbers.capacity(), capacityBefore);
            EXPECT_EQ(budget.Used(), usedBefore);
            continue;
        }
        numbers.push_back(static_cast<std::uint32_t>(i));
        if (budget.MakeRoom(text, 1)) text.push_back(u'x');
        EXPECT_LE(budget.Used(), budget.Limit());
    }
    EXPECT_GT(refusals, 0u);
    // What the buffers hold is what the budget counts.
    EXPECT_GE(budget.Used(), numbers.capacity() * sizeof(std::uint32_t));
    EXPECT_LE(budget.Used(), numbers.capacity() * sizeof(std::uint32_t) + text.capacity() * sizeof(char16_t));
    EXPECT_GT(numbers.size(), 400u);  // near the limit the last room is used, not left

    EXPECT_FALSE(budget.Take(budget.Left() + 1));
    EXPECT_TRUE(budget.Take(budget.Left()));
    EXPECT_EQ(budget.Left(), 0u);
    budget.Give(budget.Limit());
    EXPECT_EQ(budget.Used(), 0u);
    EXPECT_FALSE(budget.MakeRoom(numbers, std::size_t{1} << 62));  // no overflow
}

TEST(MemoryBudget, RefusalNamesTheBound) {
    EXPECT_EQ(MemoryBudget().Refusal(),
              "reading it would take more than 192 MiB of memory, the reader's bound");
    EXPECT_EQ(MemoryBudget(1000).Refusal(),
              "reading it would take more than 1000 bytes of memory, the reader's bound");
}

// Cells in order and out of order: both are refused once the budget is
// spent, and sorting cells that came out of order takes room of its own.
TEST(SheetBuilder, TakesEveryCellsRoomFromTheBudget) {
    const struct {
        const char* Name;
        bool Reversed;
        std::size_t Limit;
        bool Fits;  // all cells added and the sheet made
    } cases[] = {
        {"in order, room enough", false, 64 << 10, true},
        {"out of order, room enough", true, 160 << 10, true},
        {"in order, too little room", false, 24 << 10, false},
        {"out of order, too little room to sort", true, 56 << 10, false},
    };
    constexpr std::uint32_t kCells = 2000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        MemoryBudget budget(c.Limit);
        SheetBuilder builder(budget);
        std::uint32_t added = 0;
        for (std::uint32_t i = 0; i < kCells; ++i) {
            const std::uint32_t col = c.Reversed ? kCells - i : i + 1;
            if (!builder.Add(1 + col / 100, NumberCell(static_cast<int>(col % 100) + 1, col))) break;
            ++added;
        }
        EXPECT_LE(budget.Used(), budget.Limit());
        SheetData sheet;
        const bool made = added == kCells && builder.Finish(nullptr, sheet);
        EXPECT_EQ(made, c.Fits) << added << " cells added";
        if (!made) continue;
        EXPECT_EQ(sheet.Cells.size(), kCells);
        EXPECT_EQ(sheet.RowCount, 21);
        for (std::uint32_t col = 1; col <= kCells; ++col) {
            const StoredCell* cell =
                sheet.Find(1 + static_cast<int>(col / 100), static_cast<int>(col % 100) + 1);
            ASSERT_NE(cell, nullptr) << col;
            EXPECT_EQ(cell->Number(), col);
        }
    }
}

}  // namespace
}  // namespace quillmere::workbook
