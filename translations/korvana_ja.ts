<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../shell/CommandLine.cpp" line="20"/>
        <source>Shows this help and ends.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../shell/CommandLine.cpp" line="23"/>
        <source>Shows the version and ends.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <location filename="../shell/CommandLine.cpp" line="26"/>
        <source>Korvana shows one folder as a numbered list in large type and opens its entries.
Started while it runs already, it shows the folder in the running window.</source>
        <translation>Korvanaは一つのフォルダを大きな文字の番号付き一覧で表示し、その項目を開きます。
既に動いているときに起動すると、動いているウィンドウにそのフォルダを表示します。</translation>
    </message>
    <message>
        <location filename="../shell/CommandLine.cpp" line="35"/>
        <source>The folder to show in the current slot; for a file, its folder.</source>
        <translation>現在の登録フォルダに表示するフォルダ。ファイルならそのフォルダ。</translation>
    </message>
    <message>
        <location filename="../shell/CommandLine.cpp" line="64"/>
        <source>One folder at most, not %1.</source>
        <translation>フォルダは一つまでです（%1個指定されました）。</translation>
    </message>
    <message>
        <location filename="../shell/CommandLine.cpp" line="70"/>
        <source>The folder name is empty.</source>
        <translation>フォルダ名が空です。</translation>
    </message>
</context>
<context>
    <name>EventLog</name>
    <message>
        <location filename="../app/EventLog.cpp" line="102"/>
        <source>Help and event log</source>
        <translation>ヘルプとイベントログ</translation>
    </message>
</context>
<context>
    <name>FileManagerReach</name>
    <message>
        <location filename="../app/FileManagerReach.cpp" line="52"/>
        <source>No file manager</source>
        <translation>ファイルマネージャーがありません</translation>
    </message>
</context>
<context>
    <name>FileOpening</name>
    <message>
        <location filename="../app/FileOpening.cpp" line="29"/>
        <source>No application opens this file</source>
        <translation>このファイルを開くアプリケーションがありません</translation>
    </message>
    <message>
        <location filename="../app/FileOpening.cpp" line="33"/>
        <source>The file could not be opened</source>
        <translation>ファイルを開けませんでした</translation>
    </message>
</context>
<context>
    <name>FindMode</name>
    <message>
        <location filename="../app/FindMode.cpp" line="15"/>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <location filename="../app/FindMode.cpp" line="34"/>
        <source>Find: type a name</source>
        <translation>検索：名前を入力してください</translation>
    </message>
    <message>
        <location filename="../app/FindMode.cpp" line="150"/>
        <source>Find: %1</source>
        <translation>検索：%1</translation>
    </message>
    <message>
        <location filename="../app/FindMode.cpp" line="158"/>
        <source>1 match</source>
        <translation>1 件</translation>
    </message>
    <message>
        <location filename="../app/FindMode.cpp" line="160"/>
        <source>%1 matches, the first %2 shown</source>
        <translation>%1 件、最初の %2 件を表示</translation>
    </message>
    <message>
        <location filename="../app/FindMode.cpp" line="161"/>
        <source>%1 matches</source>
        <translation>%1 件</translation>
    </message>
</context>
<context>
    <name>HelpText</name>
    <message>
        <location filename="../app/HelpText.cpp" line="43"/>
        <source>(the help in this language)</source>
        <translation>
&#x3000;ダブルクリック / Enter / Space:
	ファイルを再生、実行。フォルダなら移動

&#x3000;数字キー1～9 :
         登録フォルダ1～9番へ即ジャンプ

  0キー : フォルダ編集ダイアログを開く

&#x3000;←/→キー:
         ページ単位(10行)でスクロール
         CTRLキーで隣のフォルダに移動

&#x3000;↑/↓キー:
         最上行/最下行へジャンプ
			

&#x3000;#  :&#x3000;現在位置に応じて最上行/最下行へジャンプ

&#x3000;!  :&#x3000;親フォルダがあれば移動

&#x3000;E  :&#x3000;エクスプローラで表示

&#x3000;M  :&#x3000;最小化

&#x3000;R  :&#x3000;現フォルダの更新

&#x3000;CTRL + Z  :&#x3000;フォルダ移動を取り消し

&#x3000;DEL :&#x3000;ファイルをゴミ箱に移動(USB/Net上では不可)

&#x3000;左上の上下ボタン :&#x3000;最上行/最下行へ直接ジャンプ

&#x3000;Korvanaボタン :&#x3000;ファイルを再生、実行。フォルダなら移動

&#x3000;フォルダーボタン :&#x3000;フォルダ移動、編集画面を開く

&#x3000;マウス戻るボタン :&#x3000;親フォルダに移動

&#x3000;ドロップ :&#x3000;ファイル/フォルダをメイン画面にドロップすると
                  そのフォルダを現在フォルダとして開く

&#x3000;ドラッグ :&#x3000;ファイルをドラッグし
                  ドロップでエクスプローラに表示

&#x3000;左右ボタン:&#x3000;フォルダ移動

&#x3000;Alphabet orderボタン:&#x3000;
          ファイルの名前順・新規順を切り替え
           フォルダは除外

・INIファイル
&#x3000;無い状態で実行すると自動作成される。

&#x3000;ウィンドウ・設定の永続化：&#x3000;
       位置・サイズ(last_pos_x/y, krv_w/krv_h)
       last_pos_x,y :&#x3000;Windowの左上座標
       krv_w/krv_h:&#x3000;applicationのサイズ

&#x3000;F11 / リモコンの画面キー :&#x3000;全画面表示と元に戻す

&#x3000;CTRL + プラス/マイナス :&#x3000;一覧の文字を大きく/小さく
&#x3000;CTRL + 0 :&#x3000;一覧の文字を標準の大きさに戻す

&#x3000;/ / CTRL + F / リモコンの検索キー :&#x3000;フォルダ内の名前を検索
          リモコンの数字キーは携帯電話のように文字を入力
          Escで元の一覧に戻る

&#x3000;W / リモコンのお気に入りキー :&#x3000;再生済みの印を付ける/外す
          フォルダならその中のファイルすべて

&#x3000;ゲームパッド :&#x3000;十字キー/スティックで移動、Aで開く、
          Bで戻る、LB/RBでフォルダ移動、Startでヘルプ

&#x3000;P / リモコンのメディアキー :&#x3000;カーソル位置の大きなプレビュー</translation>
    </message>
</context>
<context>
    <name>PreviewPanel</name>
    <message>
        <location filename="../app/PreviewPanel.cpp" line="53"/>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <location filename="../app/PreviewPanel.cpp" line="101"/>
        <source>Preview shown</source>
        <translation>プレビューを表示しました</translation>
    </message>
    <message>
        <location filename="../app/PreviewPanel.cpp" line="101"/>
        <source>Preview hidden</source>
        <translation>プレビューを隠しました</translation>
    </message>
    <message>
        <location filename="../app/PreviewPanel.cpp" line="141"/>
        <source>Preview of %1</source>
        <translation>%1 のプレビュー</translation>
    </message>
    <message>
        <location filename="../app/PreviewPanel.cpp" line="197"/>
        <source>No preview</source>
        <translation>プレビューなし</translation>
    </message>
</context>
<context>
    <name>RowKind</name>
    <message>
        <location filename="../listing/RowKind.cpp" line="22"/>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <location filename="../listing/RowKind.cpp" line="23"/>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>SpokenEntry</name>
    <message>
        <location filename="../listing/SpokenEntry.cpp" line="12"/>
        <source>parent folder, %1 of %2</source>
        <translation>親フォルダ、%2件中%1件目</translation>
    </message>
    <message>
        <location filename="../listing/SpokenEntry.cpp" line="15"/>
        <source>%1, folder, %2 of %3</source>
        <translation>%1、フォルダ、%3件中%2件目</translation>
    </message>
    <message>
        <location filename="../listing/SpokenEntry.cpp" line="21"/>
        <source>%1, file, %2, %3 of %4</source>
        <translation>%1、ファイル、%2、%4件中%3件目</translation>
    </message>
    <message>
        <location filename="../listing/SpokenEntry.cpp" line="23"/>
        <source>%1, file, %2 of %3</source>
        <translation>%1、ファイル、%3件中%2件目</translation>
    </message>
    <message>
        <location filename="../listing/SpokenEntry.cpp" line="27"/>
        <source>blank row %1</source>
        <translation>空白の行 %1</translation>
    </message>
</context>
<context>
    <name>StringGrid</name>
    <message>
        <location filename="../ui/StringGrid.cpp" line="178"/>
        <source>%1. %2</source>
        <translation>%1。%2</translation>
    </message>
</context>
<context>
    <name>TKorvanaM</name>
    <message>
        <location filename="../app/FolderMoveCommands.cpp" line="86"/>
        <location filename="../app/MainWindowControls.cpp" line="113"/>
        <source>Slot %1</source>
        <translation>登録フォルダ%1</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="71"/>
        <location filename="../app/MainWindowControls.cpp" line="72"/>
        <source>Unused</source>
        <translation>未使用</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="79"/>
        <source>Open the selected entry</source>
        <translation>選択した項目を開く</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="80"/>
        <source>Bottom</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="81"/>
        <source>Last entry</source>
        <translation>最後の項目</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="82"/>
        <source>Top</source>
        <translation>Top</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="83"/>
        <source>First entry</source>
        <translation>最初の項目</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="87"/>
        <source>Folder name</source>
        <translation>Folder name</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="92"/>
        <source>Open log</source>
        <translation>Open log</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="93"/>
        <source>Help and log</source>
        <translation>ヘルプとログ</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="95"/>
        <source>File 1</source>
        <translation>File 1</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="97"/>
        <source>Kind of the selected entry</source>
        <translation>選択した項目の種類</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="103"/>
        <source>Folder picture</source>
        <translation>フォルダの絵</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="105"/>
        <source>File picture</source>
        <translation>ファイルの絵</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="107"/>
        <source>Blank row picture</source>
        <translation>空行の絵</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="112"/>
        <source>Open folder edit dialog</source>
        <translation>Open folder edit dialog</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="120"/>
        <source>Prev folder</source>
        <translation>Prev folder</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="121"/>
        <source>Previous slot</source>
        <translation>前の登録フォルダ</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="123"/>
        <source>Next folder</source>
        <translation>Next folder</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="124"/>
        <source>Next slot</source>
        <translation>次の登録フォルダ</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="130"/>
        <location filename="../app/MainWindowControls.cpp" line="138"/>
        <source>Alphabet order</source>
        <translation>Alphabet order</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="131"/>
        <source>Sort order</source>
        <translation>並び順</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="156"/>
        <source>Entries of the folder</source>
        <translation>フォルダの中身</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="166"/>
        <source>Reading the folder…</source>
        <translation>フォルダを読み込み中…</translation>
    </message>
    <message>
        <location filename="../app/MainWindowControls.cpp" line="302"/>
        <source>Stopped waiting</source>
        <translation>待つのをやめました</translation>
    </message>
    <message>
        <location filename="../app/KorvanaMain.cpp" line="66"/>
        <location filename="../app/MainWindowControls.cpp" line="139"/>
        <source>New Name Order</source>
        <translation>New Name Order</translation>
    </message>
    <message>
        <location filename="../app/KorvanaMain.cpp" line="66"/>
        <location filename="../app/ListCommands.cpp" line="44"/>
        <location filename="../app/MainWindowControls.cpp" line="138"/>
        <source>Alphabet Order</source>
        <translation>Alphabet Order</translation>
    </message>
    <message>
        <location filename="../app/ListCommands.cpp" line="44"/>
        <location filename="../app/MainWindowControls.cpp" line="138"/>
        <source>New Order</source>
        <translation>New Order</translation>
    </message>
    <message>
        <location filename="../app/KeyCommands.cpp" line="36"/>
        <source>Type size %1</source>
        <translation>文字の大きさ %1</translation>
    </message>
</context>
<context>
    <name>TOKRightDlg</name>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="66"/>
        <source>Slot %1: %2</source>
        <translation>登録フォルダ%1: %2</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="113"/>
        <source>Folder Number</source>
        <translation>Folder Number</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="113"/>
        <source>Folder Name</source>
        <translation>Folder Name</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="154"/>
        <source>Korvana Folder Edit</source>
        <translation>Korvana Folder Edit</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="160"/>
        <source>Registered folders</source>
        <translation>登録フォルダ</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="163"/>
        <source>Registered folders before editing</source>
        <translation>編集前の登録フォルダ</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="164"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="166"/>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="167"/>
        <source>Revert</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="169"/>
        <source>Drop folder line</source>
        <translation>Drop folder line</translation>
    </message>
    <message>
        <location filename="../dialogs/UnitFolderEdit.cpp" line="170"/>
        <source>Row a drop goes to</source>
        <translation>ドロップ先の行</translation>
    </message>
</context>
<context>
    <name>TOKRightDlg2</name>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="49"/>
        <source>Korvana Folder Delete</source>
        <translation>Korvana Folder Delete</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="56"/>
        <location filename="../dialogs/OKCANCL2.cpp" line="57"/>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="59"/>
        <location filename="../dialogs/OKCANCL2.cpp" line="60"/>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="63"/>
        <source>   Move this file to the trash?</source>
        <translation>   ファイルをゴミ箱に移動しますか？</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="70"/>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="76"/>
        <source>Move to the trash</source>
        <translation>ゴミ箱に移動</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="77"/>
        <source>Go back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="80"/>
        <source>Back</source>
        <translation>戻る</translation>
    </message>
    <message>
        <location filename="../dialogs/OKCANCL2.cpp" line="115"/>
        <source>%1 File: %2, folder: %3</source>
        <translation>%1 ファイル: %2、フォルダ: %3</translation>
    </message>
</context>
<context>
    <name>TrashFlow</name>
    <message>
        <location filename="../app/TrashFlow.cpp" line="36"/>
        <source>Cannot delete</source>
        <translation>削除できません</translation>
    </message>
    <message>
        <location filename="../app/TrashFlow.cpp" line="37"/>
        <source>This file is not on one of the computer&apos;s own fixed disks.
On a network drive, a USB stick or a memory card a file may not
go to a trash but be deleted for good, so Korvana leaves it.</source>
        <translation>ネットワークドライブやUSBメモリ等の上のファイルは、
ゴミ箱に入らず完全に削除されてしまう可能性があるため、
このソフトからは削除できません。</translation>
    </message>
    <message>
        <location filename="../app/TrashFlow.cpp" line="58"/>
        <source>%1 moved to the trash</source>
        <translation>%1 をごみ箱へ移しました</translation>
    </message>
    <message>
        <location filename="../app/TrashFlow.cpp" line="59"/>
        <source>%1 could not be moved to the trash</source>
        <translation>%1 をごみ箱へ移せませんでした</translation>
    </message>
</context>
<context>
    <name>WatchedState</name>
    <message>
        <location filename="../app/WatchedState.cpp" line="90"/>
        <source>played</source>
        <translation>再生済み</translation>
    </message>
    <message>
        <location filename="../app/WatchedState.cpp" line="91"/>
        <source>resume %1</source>
        <translation>続きから %1</translation>
    </message>
    <message>
        <location filename="../app/WatchedState.cpp" line="137"/>
        <source>marked played</source>
        <translation>再生済みにしました</translation>
    </message>
    <message>
        <location filename="../app/WatchedState.cpp" line="137"/>
        <source>mark removed</source>
        <translation>再生済みを外しました</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../app/main.cpp" line="45"/>
        <source>Korvana already runs in another session of this user.</source>
        <translation>Korvanaはこのユーザーの別のセッションで既に動いています。</translation>
    </message>
</context>
</TS>
