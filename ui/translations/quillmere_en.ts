<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Quillmere</source>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>Version 1.01</source>
        <translation>Version 1.01</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Quillmere</source>
        <translation>Copyright (C) 2026 Quillmere</translation>
    </message>
    <message>
        <source>本ソフトを使用することによりPCに生じる損害その他本ソフトに関して生じるあらゆる損害について一切責任を負いません。</source>
        <translation>No responsibility is taken for any damage to your PC or any other damage arising from the use of this software.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>GroupWindow</name>
    <message>
        <source>グループ別の集計</source>
        <translation>Progress by group</translation>
    </message>
    <message>
        <source>グループの列(&amp;G):</source>
        <translation>&amp;Group column:</translation>
    </message>
    <message>
        <source>IDをコピー</source>
        <translation>Copy ids</translation>
    </message>
</context>
<context>
    <name>KeyColumnDialog</name>
    <message>
        <source>キーの列</source>
        <translation>Key column</translation>
    </message>
    <message>
        <source>名簿のIDといちばん多く一致する列をキーにして、ほかの列を回答として読み込みます。</source>
        <translation>The column that matches the most roster ids becomes the key; the other columns are read as answers.</translation>
    </message>
    <message>
        <source>ほかの列をキーにするときは、下の一覧から選んでください。</source>
        <translation>To use another column as the key, choose it in the list below.</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>見出し</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>Matches</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quillmere</source>
        <translation>Quillmere</translation>
    </message>
    <message>
        <source>処理中です。しばらくお待ちください。</source>
        <translation>Working. Please wait.</translation>
    </message>
    <message>
        <source>全員</source>
        <translation>All</translation>
    </message>
    <message>
        <source>未回答のみ</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>名簿を開く</source>
        <translation>Open roster</translation>
    </message>
    <message>
        <source>Formsファイルを開く</source>
        <translation>Open Forms file</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>CSVの数式を無効化</source>
        <translation>Disable formulas in CSV</translation>
    </message>
    <message>
        <source>ほかの形式の回答を開く...</source>
        <translation>Open responses in another layout...</translation>
    </message>
    <message>
        <source>未回答者のIDをコピー</source>
        <translation>Copy ids of members who have not answered</translation>
    </message>
    <message>
        <source>未回答者にメールを作成</source>
        <translation>Write mail to members who have not answered</translation>
    </message>
    <message>
        <source>未照合の回答を表示</source>
        <translation>Show unmatched responses</translation>
    </message>
    <message>
        <source>グループ別の集計...</source>
        <translation>Progress by group...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>About(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>最新の内容に更新</source>
        <translation>Refresh from the files</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>ファイルの変更を監視</source>
        <translation>Watch the files for changes</translation>
    </message>
</context>
<context>
    <name>PendingMail</name>
    <message>
        <source>未回答者にメールを作成</source>
        <translation>Write mail to members who have not answered</translation>
    </message>
    <message>
        <source>（メール列: %1）</source>
        <translation> (mail column: %1)</translation>
    </message>
</context>
<context>
    <name>UnmatchedWindow</name>
    <message>
        <source>未照合の回答</source>
        <translation>Unmatched responses</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::GroupWindow</name>
    <message>
        <source>%1列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>グループを選ぶと、その未回答者を表示します。</source>
        <translation>Choose a group to see its members who have not answered.</translation>
    </message>
    <message>
        <source>%1 の未回答者: %2 人</source>
        <translation>Not answered in %1: %2</translation>
    </message>
    <message>
        <source>全員の未回答者: %1 人</source>
        <translation>Not answered among all: %1</translation>
    </message>
    <message>
        <source>未回答者のIDを %1 件コピーしました</source>
        <translation>Copied %1 ids of members who have not answered</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::LanguageMenu</name>
    <message>
        <source>表示言語 (Language)</source>
        <translation>Language (表示言語)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::MainWindow</name>
    <message>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>見つかりません: %1</source>
        <translation>Not found: %1</translation>
    </message>
    <message>
        <source>開けませんでした: %1: %2</source>
        <translation>Could not open: %1: %2</translation>
    </message>
    <message>
        <source>元の文字を残すには CSV UTF-8 か Excel ブックで保存してください。</source>
        <translation>To keep them, save as CSV UTF-8 or as an Excel workbook.</translation>
    </message>
    <message>
        <source>コピーする未回答者のIDはありません</source>
        <translation>No member without an answer to copy</translation>
    </message>
    <message>
        <source>未回答者のIDを %1 件コピーしました</source>
        <translation>Copied %1 ids of members who have not answered</translation>
    </message>
    <message>
        <source>メールアドレスのある未回答者はいません</source>
        <translation>No member without an answer has a mail address</translation>
    </message>
    <message>
        <source>メールソフトを開けませんでした。</source>
        <translation>The mail program could not be opened.</translation>
    </message>
    <message>
        <source>未回答者 %1 人のアドレスは 1 通には長すぎるため、%2 通の下書きに分けました。</source>
        <translation>The addresses of %1 members who have not answered are too long for one message and were split into %2 drafts.</translation>
    </message>
    <message>
        <source>未回答者 %1 人へのメールを作成しました</source>
        <translation>Wrote mail to %1 members who have not answered</translation>
    </message>
    <message>
        <source>このファイルはすでに取り込まれています。最新の内容にするには［最新の内容に更新］を使ってください。</source>
        <translation>This file is already taken in. To bring in its latest content, use [Refresh from the files].</translation>
    </message>
    <message>
        <source>更新しました（%1）</source>
        <translation>Refreshed (%1)</translation>
    </message>
    <message>
        <source>読み込みを中止しました</source>
        <translation>Reading stopped</translation>
    </message>
    <message>
        <source>ファイルを読み込み中です。終わってから、もう一度どうぞ。</source>
        <translation>A file is being read. Please try again when it has finished.</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::ReadProgressBar</name>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 / %2 行</source>
        <translation>%1 / %2 rows</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::RecentFilesMenu</name>
    <message>
        <source>名簿</source>
        <translation>roster</translation>
    </message>
    <message>
        <source>回答</source>
        <translation>responses</translation>
    </message>
    <message>
        <source>ほかの形式の回答</source>
        <translation>responses in another layout</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>%1 + %2 件の回答</source>
        <translation>%1 + %2 response files</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::StatusLine</name>
    <message>
        <source>同じIDの名簿の2行目以降には回答が入りません</source>
        <translation>Roster rows after the first with the same id receive no responses</translation>
    </message>
    <message>
        <source>照合できなかった回答の一覧を開きます</source>
        <translation>Opens the list of responses that matched nobody</translation>
    </message>
    <message>
        <source>回答済み %1 / %2 人（%3.%4%）</source>
        <translation>Answered %1 / %2 (%3.%4%)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::TableSaveDialog</name>
    <message>
        <source>csv (*.csv)</source>
        <translation>CSV Shift-JIS (*.csv)</translation>
    </message>
    <message>
        <source>CSV UTF-8 (*.csv)</source>
        <translation>CSV UTF-8 (*.csv)</translation>
    </message>
    <message>
        <source>Excel ブック (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::UnmatchedWindow</name>
    <message>
        <source>名簿のどのIDとも一致しなかった回答はありません。</source>
        <translation>Every response matched a roster id.</translation>
    </message>
    <message>
        <source>名簿のどのIDとも一致しなかった回答: %1 件。候補は、全角・半角や大文字・小文字、前後の空白を揃えると一致する名簿のIDです。</source>
        <translation>Responses that matched no roster id: %1. A candidate is a roster id that matches once full-width and half-width forms, upper and lower case and surrounding spaces are made alike.</translation>
    </message>
</context>
</TS>
