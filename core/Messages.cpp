/*
 * Holds the fixed message texts and builds those that carry a number.
 */
#include "Messages.h"

#include <array>

namespace quillmere {

namespace {

// Decimal digits and the minus sign are ASCII, so widening each char gives the right UTF-16 text.
Text Number(int n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

}  // namespace

const Text& MessageText(Message message) {
    // The enum value is the index, so the order here must follow Message. Built once, at the first
    // call, so the returned reference stays valid.
    static const std::array<Text, 8> texts{
        u"Excelファイルを指定してください。",
        u"現在のデータはクリアされます。よろしいですか？",
        Number(kSupportedRosterRows) + u"人までしか対応していません。",
        u"事前に名簿を読み込んでください。",
        u"既にあるデータに追加しますか？",
        u"名簿のIDと一致する列がありません。",
        u"回答",
        u"名前の拡張子が対応していません (.xlsx, .xls)",
    };
    return texts[static_cast<std::size_t>(message)];
}

const Text& KeyColumnLabel() {
    static const Text label = u"キーの列: ";
    return label;
}

Text UnmatchedCountText(int count) { return u"未照合 " + Number(count) + u" 件"; }

Text NoMatchText(int unmatched) {
    return u"一致する回答がありませんでした（" + UnmatchedCountText(unmatched) + u"）";
}

Text DuplicateIdsText(int count) { return u"重複ID " + Number(count) + u" 件"; }

Text DuplicateIdsWarning(int count) {
    return DuplicateIdsText(count) + u": 同じIDの2行目以降には回答が入りません。";
}

}  // namespace quillmere
