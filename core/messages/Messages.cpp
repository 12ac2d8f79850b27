/*
 * Builds the texts shown or written for the tally, in Japanese or English as the caller asks on
 * each call; no language is remembered here. Fixed texts are static tables made on the first call
 * and handed out by reference, while texts with figures or names in them are put together anew and
 * returned by value. Failure reasons come from tables searched by one shared template, and longer
 * sentences reuse the shorter count texts, so a count reads the same wherever it appears.
 */
#include "Messages.h"

#include <array>
#include <iterator>

#include "core/messages/GroupedDigits.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

// Plain decimal without separators, so 1200 stays "1200"; table sizes and cell lengths go through
// GroupedDigits instead. The digits and sign are ASCII, so widening each char gives valid UTF-16.
Text Number(int n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

// Any value other than Japanese selects the English text, so a further language would need more
// than a new enumerator.
bool IsJapanese(Language language) { return language == Language::Japanese; }

// A kind of failure and how it is said in either language.
template <typename Kind>
struct ReasonText {
    // The texts are pointers to literals rather than Text objects, which lets the tables of
    // reasons be constexpr.
    Kind Failure;
    const char16_t* Japanese;
    const char16_t* English;
};

// The reason of failure in reasons, whose last entry also stands for a
// failure of no known kind, with detail after it in parentheses when that
// last one is meant and detail is not empty.
template <typename Kind, std::size_t N>
Text ReasonOf(const ReasonText<Kind> (&reasons)[N], Kind failure, std::string_view detail,
              Language language) {
    // Starting from the last entry makes it the fallback: a kind that the loop does not find
    // leaves the pointer here.
    const ReasonText<Kind>* reason = &reasons[N - 1];
    for (const ReasonText<Kind>& known : reasons)
        if (known.Failure == failure) reason = &known;
    Text text = IsJapanese(language) ? reason->Japanese : reason->English;
    if (reason == &reasons[N - 1] && !detail.empty()) text += u" (" + Utf16FromUtf8(detail) + u")";
    return text;
}

}  // namespace

const Text& MessageText(Message message, Language language) {
    // The entries stand in the order of Message's enumerators, in both arrays, because the
    // enumerator's value is the index. A new message needs its text at the same place in each and
    // a larger array size; with too few entries the remaining ones would silently be empty.
    static const std::array<Text, 7> japanese{
        u"Excelファイルを指定してください。",
        u"現在のデータはクリアされます。よろしいですか？",
        Number(kSupportedRosterRows) + u"人までしか対応していません。",
        u"事前に名簿を読み込んでください。",
        u"既にあるデータに追加しますか？",
        u"名簿のIDと一致する列がありません。",
        u"回答",
    };
    static const std::array<Text, 7> english{
        u"Please choose an Excel file.",
        u"The current data will be cleared. Continue?",
        u"Only up to " + Number(kSupportedRosterRows) + u" members are supported.",
        u"Please load a roster first.",
        u"Add to the data already merged?",
        u"No column matches the roster's ids.",
        u"Responses",
    };
    // The index is not checked, so message must be one of the declared enumerators.
    const auto index = static_cast<std::size_t>(message);
    return IsJapanese(language) ? japanese[index] : english[index];
}

// The extensions go in exactly as given, separators included, as in ".xlsx, .xls".
Text UnsupportedExtensionText(const Text& extensions, Language language) {
    if (IsJapanese(language)) return u"名前の拡張子が対応していません (" + extensions + u")";
    return u"The name's extension is not supported (" + extensions + u")";
}

// Only words the refusal; the caller has already compared the size with max. The product is taken
// in long long because it can pass 32 bits: 200,000 rows by 20,000 columns are 4,000,000,000
// fields.
Text OversizedOutputText(long long rows, long long cols, long long max, Language language) {
    if (IsJapanese(language))
        return u"表は " + GroupedDigits(rows) + u" 行 × " + GroupedDigits(cols) + u" 列、" +
               GroupedDigits(rows * cols) + u" 個の欄があり、書き出すには大きすぎます（" +
               GroupedDigits(max) + u" 個まで）。ファイルは作成しません。";
    return u"The table has " + GroupedDigits(rows) + u" rows × " + GroupedDigits(cols) + u" columns, " +
           GroupedDigits(rows * cols) + u" fields, too many to write out (at most " + GroupedDigits(max) +
           u"). No file is made.";
}

// Names both limits whichever one was passed, so the caller need not say whether rows or columns
// were too many.
Text SheetTooSmallText(long long rows, long long cols, long long maxRows, long long maxCols,
                       Language language) {
    if (IsJapanese(language))
        return u"表は " + GroupedDigits(rows) + u" 行 × " + GroupedDigits(cols) +
               u" 列あり、Excel ブックのシートに入りきりません（" + GroupedDigits(maxRows) + u" 行 × " +
               GroupedDigits(maxCols) + u" 列まで）。CSV で保存してください。ファイルは作成しません。";
    return u"The table has " + GroupedDigits(rows) + u" rows × " + GroupedDigits(cols) +
           u" columns, more than an Excel worksheet holds (" + GroupedDigits(maxRows) + u" × " +
           GroupedDigits(maxCols) + u"). Please save it as CSV. No file is made.";
}

// For reference B7, length 40000 and maxLength 32767 the English text begins "Cell B7 holds 40,000
// characters, more than an Excel cell's 32,767".
Text CellTooLongText(const Text& reference, long long length, long long maxLength, Language language) {
    if (IsJapanese(language))
        return u"セル " + reference + u" の文字数 " + GroupedDigits(length) + u" は Excel のセルの上限 " +
               GroupedDigits(maxLength) +
               u" 文字を超えます。CSV で保存してください。ファイルは作成しません。";
    return u"Cell " + reference + u" holds " + GroupedDigits(length) +
           u" characters, more than an Excel cell's " + GroupedDigits(maxLength) +
           u". Please save it as CSV. No file is made.";
}

// The trailing space is part of the label, so a description can be appended directly.
const Text& KeyColumnLabel(Language language) {
    static const Text japanese = u"キーの列: ";
    static const Text english = u"Key column: ";
    return IsJapanese(language) ? japanese : english;
}

// Also the closing part of NoMatchText, NamedKeyColumnNoMatchText and TallySummaryText; a change
// of wording here shows in all three.
Text UnmatchedCountText(int count, Language language) {
    if (IsJapanese(language)) return u"未照合 " + Number(count) + u" 件";
    return Number(count) + u" unmatched";
}

Text NoMatchText(int unmatched, Language language) {
    if (IsJapanese(language))
        return u"一致する回答がありませんでした（" + UnmatchedCountText(unmatched, language) + u"）";
    return u"No response matched (" + UnmatchedCountText(unmatched, language) + u")";
}

Text DuplicateIdsText(int count, Language language) {
    if (IsJapanese(language)) return u"重複ID " + Number(count) + u" 件";
    return Number(count) + u" duplicate ids";
}

// The count text comes first and the consequence follows the colon, so the line starts exactly as
// DuplicateIdsText does.
Text DuplicateIdsWarning(int count, Language language) {
    if (IsJapanese(language))
        return DuplicateIdsText(count, language) + u": 同じIDの2行目以降には回答が入りません。";
    return DuplicateIdsText(count, language) +
           u": rows after the first with the same id receive no responses.";
}

// Both lists hold the same four columns in the same order, so a position means the same column in
// either language.
const std::vector<Text>& ExampleRosterHeadings(Language language) {
    static const std::vector<Text> japanese{u"id", u"クラス", u"出席番号", u"学生氏名"};
    static const std::vector<Text> english{u"id", u"Class", u"Number", u"Student name"};
    return IsJapanese(language) ? japanese : english;
}

// Indexed by TableSheet, so the order must stay Members, Pending, Unmatched. Excel limits a sheet
// name to 31 characters and forbids some, such as "/", "?" and "*"; a new name has to keep to
// that.
const Text& SheetNameText(TableSheet sheet, Language language) {
    static const std::array<Text, 3> japanese{u"全員", u"未回答のみ", u"未照合"};
    static const std::array<Text, 3> english{u"All", u"Pending", u"Unmatched"};
    const auto index = static_cast<std::size_t>(sheet);
    return IsJapanese(language) ? japanese[index] : english[index];
}

// These English reasons start with a capital because each is returned as a text of its own, unlike
// those of NotSavedText, which continue a sentence.
Text NotOpenedReason(workbook::OpenFailure failure, std::string_view detail, Language language) {
    using workbook::OpenFailure;
    // The last one is also that of a failure of no known kind: one that did not read.
    static constexpr ReasonText<OpenFailure> kReasons[] = {
        {OpenFailure::Missing, u"ファイルが見つかりません", u"The file does not exist"},
        {OpenFailure::Folder, u"フォルダーです", u"It is a folder"},
        {OpenFailure::NoPermission, u"読み取る権限がありません", u"No permission to read it"},
        {OpenFailure::Empty, u"空のファイルです", u"The file is empty"},
        {OpenFailure::NotWorkbook, u"ブックではありません", u"Not a workbook"},
        {OpenFailure::PasswordProtected, u"パスワードで保護されています", u"It is protected by a password"},
        {OpenFailure::Unreadable, u"ブックとして読み取れません", u"It does not read as a workbook"},
    };
    return ReasonOf(kReasons, failure, detail, language);
}

// The English reasons are in lower case and without a full stop, as they follow a colon and the
// stop is added at the end.
Text NotSavedText(const Text& path, platform::WriteFailure failure, std::string_view detail,
                  Language language) {
    using platform::WriteFailure;
    // The last one is also that of a failure of no known kind.
    static constexpr ReasonText<WriteFailure> kReasons[] = {
        {WriteFailure::Folder, u"フォルダーです", u"it is a folder"},
        {WriteFailure::FolderMissing, u"フォルダーがありません", u"its folder does not exist"},
        {WriteFailure::NoPermission, u"書き込む権限がありません", u"no permission to write it"},
        {WriteFailure::InUse, u"ほかのプログラムが使用中です", u"another program is using it"},
        {WriteFailure::DiskFull, u"ディスクに空きがありません", u"the disk is full"},
        {WriteFailure::ReadOnlyDisk, u"読み取り専用のディスクです", u"the disk is read-only"},
        {WriteFailure::StreamRefused,
         u"この形式はパイプやデバイスには書き込めません。通常のファイルを指定してください",
         u"this format cannot go to a pipe or a device; choose a regular file"},
        {WriteFailure::SpecialFile, u"この種類のファイルには書き込めません",
         u"this kind of file is not written"},
        {WriteFailure::Changed, u"書き込む間にファイルが変わりました",
         u"the file changed while it was written"},
        {WriteFailure::Other, u"書き込めませんでした", u"it could not be written"},
    };
    // Any detail is already inside why, so it lands before the English full stop. For out.csv and
    // NoPermission the result is "Cannot create the file out.csv: no permission to write it."
    const Text why = ReasonOf(kReasons, failure, detail, language);
    // Without a closing "。": the error box ends a message with "." itself.
    if (IsJapanese(language)) return u"ファイル " + path + u" を作成できません。" + why;
    return u"Cannot create the file " + path + u": " + why + u".";
}

// The quotes make stray spaces visible: ParseAnswerCount skips leading spaces but refuses trailing
// ones, so "3 " is a text that can end up here.
Text CountNotIntegerText(const Text& cell, Language language) {
    if (IsJapanese(language)) return u"'" + cell + u"' は整数ではありません";
    return u"'" + cell + u"' is not a whole number";
}

Text TallySummaryText(const AnswerProgress& progress, std::optional<int> unmatched, Language language) {
    // The rounding is already done in PercentTenths, so splitting the integer is exact and no
    // floating-point formatting is involved. 1 of 3 gives 333, written "33.3%"; 5 tenths give
    // "0.5%", and no members give "0.0%".
    const int tenths = progress.PercentTenths();
    const Text percent = Number(tenths / 10) + u"." + Number(tenths % 10) + u"%";
    if (IsJapanese(language)) {
        Text text = u"回答済み " + Number(progress.Answered) + u" / " + Number(progress.Members) + u" 人（" +
                    percent + u"）";
        // Tests whether a count was given, not whether it is above zero: a count of 0 is still
        // written, and only nullopt leaves the part out.
        if (unmatched) text += u"・" + UnmatchedCountText(*unmatched, language);
        return text;
    }
    Text text =
        u"Answered " + Number(progress.Answered) + u" / " + Number(progress.Members) + u" (" + percent + u")";
    if (unmatched) text += u" · " + UnmatchedCountText(*unmatched, language);
    return text;
}

// Blames the named column rather than the responses, but ends with the same count as NoMatchText.
Text NamedKeyColumnNoMatchText(int unmatched, Language language) {
    if (IsJapanese(language))
        return u"指定したキーの列の値は名簿のどのIDとも一致しませんでした（" +
               UnmatchedCountText(unmatched, language) + u"）";
    return u"No value of the key column given matches a roster id (" +
           UnmatchedCountText(unmatched, language) + u")";
}

// A heading's position is its column, so both languages must keep the same order and number of
// entries.
const std::vector<Text>& UnmatchedHeadings(Language language) {
    static const std::vector<Text> japanese{u"ファイル", u"行", u"キー", u"候補"};
    static const std::vector<Text> english{u"File", u"Row", u"Key", u"Candidate"};
    return IsJapanese(language) ? japanese : english;
}

// The same holds for these five: reordering one list alone would put headings over the wrong
// figures in that language.
const std::vector<Text>& GroupProgressHeadings(Language language) {
    static const std::vector<Text> japanese{u"グループ", u"人数", u"回答済み", u"未回答", u"回答率"};
    static const std::vector<Text> english{u"Group", u"Members", u"Answered", u"Not answered", u"Rate"};
    return IsJapanese(language) ? japanese : english;
}

const Text& GroupTotalText(Language language) {
    static const Text japanese = u"合計";
    static const Text english = u"Total";
    return IsJapanese(language) ? japanese : english;
}

// Like the other fixed texts, this is a reference to a static that lasts until the program ends,
// so callers may keep it without copying.
const Text& NoGroupText(Language language) {
    static const Text japanese = u"（なし）";
    static const Text english = u"(none)";
    return IsJapanese(language) ? japanese : english;
}

}  // namespace quillmere
