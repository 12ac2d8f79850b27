<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="ja">
<context>
    <name>AboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>バージョン情報</translation>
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
        <translation>本ソフトを使用することによりPCに生じる損害その他本ソフトに関して生じるあらゆる損害について一切責任を負いません。</translation>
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
        <translation>グループ別の集計</translation>
    </message>
    <message>
        <source>グループの列(&amp;G):</source>
        <translation>グループの列(&amp;G):</translation>
    </message>
    <message>
        <source>IDをコピー</source>
        <translation>IDをコピー</translation>
    </message>
</context>
<context>
    <name>KeyColumnDialog</name>
    <message>
        <source>キーの列</source>
        <translation>キーの列</translation>
    </message>
    <message>
        <source>名簿のIDといちばん多く一致する列をキーにして、ほかの列を回答として読み込みます。</source>
        <translation>名簿のIDといちばん多く一致する列をキーにして、ほかの列を回答として読み込みます。</translation>
    </message>
    <message>
        <source>ほかの列をキーにするときは、下の一覧から選んでください。</source>
        <translation>ほかの列をキーにするときは、下の一覧から選んでください。</translation>
    </message>
    <message>
        <source>列</source>
        <translation>列</translation>
    </message>
    <message>
        <source>見出し</source>
        <translation>見出し</translation>
    </message>
    <message>
        <source>一致</source>
        <translation>一致</translation>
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
        <translation>処理中です。しばらくお待ちください。</translation>
    </message>
    <message>
        <source>全員</source>
        <translation>全員</translation>
    </message>
    <message>
        <source>未回答のみ</source>
        <translation>未回答のみ</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>最近使ったファイル</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>名簿を開く</source>
        <translation>名簿を開く</translation>
    </message>
    <message>
        <source>Formsファイルを開く</source>
        <translation>Formsファイルを開く</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>CSVの数式を無効化</source>
        <translation>CSVの数式を無効化</translation>
    </message>
    <message>
        <source>ほかの形式の回答を開く...</source>
        <translation>ほかの形式の回答を開く...</translation>
    </message>
    <message>
        <source>未回答者のIDをコピー</source>
        <translation>未回答者のIDをコピー</translation>
    </message>
    <message>
        <source>未回答者にメールを作成</source>
        <translation>未回答者にメールを作成</translation>
    </message>
    <message>
        <source>未照合の回答を表示</source>
        <translation>未照合の回答を表示</translation>
    </message>
    <message>
        <source>グループ別の集計...</source>
        <translation>グループ別の集計...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>About(&amp;A)</source>
        <translation>About(&amp;A)</translation>
    </message>
    <message>
        <source>最新の内容に更新</source>
        <translation>最新の内容に更新</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>ファイルの変更を監視</source>
        <translation>ファイルの変更を監視</translation>
    </message>
</context>
<context>
    <name>PendingMail</name>
    <message>
        <source>未回答者にメールを作成</source>
        <translation>未回答者にメールを作成</translation>
    </message>
    <message>
        <source>（メール列: %1）</source>
        <translation>（メール列: %1）</translation>
    </message>
</context>
<context>
    <name>UnmatchedWindow</name>
    <message>
        <source>未照合の回答</source>
        <translation>未照合の回答</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::GroupWindow</name>
    <message>
        <source>%1列</source>
        <translation>%1列</translation>
    </message>
    <message>
        <source>グループを選ぶと、その未回答者を表示します。</source>
        <translation>グループを選ぶと、その未回答者を表示します。</translation>
    </message>
    <message>
        <source>%1 の未回答者: %2 人</source>
        <translation>%1 の未回答者: %2 人</translation>
    </message>
    <message>
        <source>全員の未回答者: %1 人</source>
        <translation>全員の未回答者: %1 人</translation>
    </message>
    <message>
        <source>未回答者のIDを %1 件コピーしました</source>
        <translation>未回答者のIDを %1 件コピーしました</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::LanguageMenu</name>
    <message>
        <source>表示言語 (Language)</source>
        <translation>表示言語 (Language)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::MainWindow</name>
    <message>
        <source>確認</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>見つかりません: %1</source>
        <translation>見つかりません: %1</translation>
    </message>
    <message>
        <source>開けませんでした: %1: %2</source>
        <translation>開けませんでした: %1: %2</translation>
    </message>
    <message>
        <source>元の文字を残すには CSV UTF-8 か Excel ブックで保存してください。</source>
        <translation>元の文字を残すには CSV UTF-8 か Excel ブックで保存してください。</translation>
    </message>
    <message>
        <source>コピーする未回答者のIDはありません</source>
        <translation>コピーする未回答者のIDはありません</translation>
    </message>
    <message>
        <source>未回答者のIDを %1 件コピーしました</source>
        <translation>未回答者のIDを %1 件コピーしました</translation>
    </message>
    <message>
        <source>メールアドレスのある未回答者はいません</source>
        <translation>メールアドレスのある未回答者はいません</translation>
    </message>
    <message>
        <source>メールソフトを開けませんでした。</source>
        <translation>メールソフトを開けませんでした。</translation>
    </message>
    <message>
        <source>未回答者 %1 人のアドレスは 1 通には長すぎるため、%2 通の下書きに分けました。</source>
        <translation>未回答者 %1 人のアドレスは 1 通には長すぎるため、%2 通の下書きに分けました。</translation>
    </message>
    <message>
        <source>未回答者 %1 人へのメールを作成しました</source>
        <translation>未回答者 %1 人へのメールを作成しました</translation>
    </message>
    <message>
        <source>このファイルはすでに取り込まれています。最新の内容にするには［最新の内容に更新］を使ってください。</source>
        <translation>このファイルはすでに取り込まれています。最新の内容にするには［最新の内容に更新］を使ってください。</translation>
    </message>
    <message>
        <source>更新しました（%1）</source>
        <translation>更新しました（%1）</translation>
    </message>
    <message>
        <source>読み込みを中止しました</source>
        <translation>読み込みを中止しました</translation>
    </message>
    <message>
        <source>ファイルを読み込み中です。終わってから、もう一度どうぞ。</source>
        <translation>ファイルを読み込み中です。終わってから、もう一度どうぞ。</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::ReadProgressBar</name>
    <message>
        <source>中止</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>%1 / %2 行</source>
        <translation>%1 / %2 行</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::RecentFilesMenu</name>
    <message>
        <source>名簿</source>
        <translation>名簿</translation>
    </message>
    <message>
        <source>回答</source>
        <translation>回答</translation>
    </message>
    <message>
        <source>ほかの形式の回答</source>
        <translation>ほかの形式の回答</translation>
    </message>
    <message>
        <source>（なし）</source>
        <translation>（なし）</translation>
    </message>
    <message>
        <source>%1 + %2 件の回答</source>
        <translation>%1 + %2 件の回答</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::StatusLine</name>
    <message>
        <source>同じIDの名簿の2行目以降には回答が入りません</source>
        <translation>同じIDの名簿の2行目以降には回答が入りません</translation>
    </message>
    <message>
        <source>照合できなかった回答の一覧を開きます</source>
        <translation>照合できなかった回答の一覧を開きます</translation>
    </message>
    <message>
        <source>回答済み %1 / %2 人（%3.%4%）</source>
        <translation>回答済み %1 / %2 人（%3.%4%）</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::TableSaveDialog</name>
    <message>
        <source>csv (*.csv)</source>
        <translation>csv (*.csv)</translation>
    </message>
    <message>
        <source>CSV UTF-8 (*.csv)</source>
        <translation>CSV UTF-8 (*.csv)</translation>
    </message>
    <message>
        <source>Excel ブック (*.xlsx)</source>
        <translation>Excel ブック (*.xlsx)</translation>
    </message>
</context>
<context>
    <name>quillmere::ui::UnmatchedWindow</name>
    <message>
        <source>名簿のどのIDとも一致しなかった回答はありません。</source>
        <translation>名簿のどのIDとも一致しなかった回答はありません。</translation>
    </message>
    <message>
        <source>名簿のどのIDとも一致しなかった回答: %1 件。候補は、全角・半角や大文字・小文字、前後の空白を揃えると一致する名簿のIDです。</source>
        <translation>名簿のどのIDとも一致しなかった回答: %1 件。候補は、全角・半角や大文字・小文字、前後の空白を揃えると一致する名簿のIDです。</translation>
    </message>
</context>
</TS>
