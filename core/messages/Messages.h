#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/messages/Language.h"
#include "core/table/AnswerProgress.h"
#include "platform/WriteFailure.h"
#include "workbook/OpenFailure.h"

namespace quillmere {

using Text = std::u16string;

// The number of members the program is meant for; larger rosters are loaded
// all the same, after a warning.
inline constexpr int kSupportedRosterRows = 1200;

// Every text the tally commands show or write, in one place, so that the
// window and the command-line program say the same thing, in either language.
enum class Message {
    ChooseWorkbook,      // a file name the command does not take
    ConfirmClear,        // a roster load after responses were merged
    RosterTooLarge,      // a roster of kSupportedRosterRows rows or more
    LoadRosterFirst,     // a merge before any roster
    AddToMerged,         // a merge after an earlier one
    NoKeyColumn,         // no column of a table of any layout holds an id
    AnswerCountHeading,  // the heading of the count column
};

const Text& MessageText(Message message, Language language);

// "名前の拡張子が対応していません (.xlsx, .xls)": why a file was not taken,
// beside its name, for the extensions a command takes.
Text UnsupportedExtensionText(const Text& extensions, Language language);
// Why a table is not written: it has rows x cols fields, more than max.
Text OversizedOutputText(long long rows, long long cols, long long max, Language language);
// Why a table is not saved as a workbook: more rows or columns than a sheet
// holds (maxRows x maxCols), or a cell (reference) longer than maxLength.
Text SheetTooSmallText(long long rows, long long cols, long long maxRows, long long maxCols,
                       Language language);
Text CellTooLongText(const Text& reference, long long length, long long maxLength, Language language);

// "キーの列: " before a key column's description.
const Text& KeyColumnLabel(Language language);
// "未照合 U 件": the responses whose key matched nobody.
Text UnmatchedCountText(int count, Language language);
// "一致する回答がありませんでした（未照合 U 件）": a merge that matched nobody.
Text NoMatchText(int unmatched, Language language);
// "重複ID D 件": ids that more than one roster row carries.
Text DuplicateIdsText(int count, Language language);
// DuplicateIdsText with what it means, for a line of its own.
Text DuplicateIdsWarning(int count, Language language);

// The headings of the example roster a new table shows until a roster is
// loaded: "id", "クラス", "出席番号", "学生氏名".
const std::vector<Text>& ExampleRosterHeadings(Language language);

// The sheet a saved workbook holds a table on, named as the window's view
// switch names the views: "全員", "未回答のみ", and "未照合" for the
// unmatched list.
enum class TableSheet { Members, Pending, Unmatched };
const Text& SheetNameText(TableSheet sheet, Language language);

// Why a workbook did not open, in the user's words and without the file
// name: "ブックではありません", "空のファイルです", "フォルダーです",
// "パスワードで保護されています", "読み取る権限がありません", ... For a
// workbook that does not read, the reader's detail (part, record, line and
// column, in English) follows in parentheses when there is one.
Text NotOpenedReason(workbook::OpenFailure failure, std::string_view detail, Language language);

// "ファイル PATH を作成できません。フォルダーです": a file not written,
// named once, with why in the user's words ("書き込む権限がありません",
// "ディスクに空きがありません", ...). For a failure of no known kind the
// system's detail follows in parentheses.
Text NotSavedText(const Text& path, platform::WriteFailure failure, std::string_view detail,
                  Language language);

// "'TEXT' は整数ではありません": a member's count cell that a merge cannot
// raise by one.
Text CountNotIntegerText(const Text& cell, Language language);

// "回答済み A / M 人（P%）・未照合 U 件": the status line's figures in one
// line, P with one decimal; without the unmatched part when there is none.
Text TallySummaryText(const AnswerProgress& progress, std::optional<int> unmatched, Language language);
// NoMatchText for a key column the user named: it was the column that
// matched nobody.
Text NamedKeyColumnNoMatchText(int unmatched, Language language);

// The headings of the tables the commands build, written to the CSV too.
// The unmatched list: "ファイル", "行", "キー", "候補".
const std::vector<Text>& UnmatchedHeadings(Language language);
// The progress by group: "グループ", "人数", "回答済み", "未回答", "回答率".
const std::vector<Text>& GroupProgressHeadings(Language language);
// The row of all members below the groups: "合計".
const Text& GroupTotalText(Language language);
// The group of the members without a value: "（なし）".
const Text& NoGroupText(Language language);

}  // namespace quillmere
