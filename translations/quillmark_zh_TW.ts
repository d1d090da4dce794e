<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AnnotateCommand</name>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation>無法追溯 %2 的版本 %1：%3</translation>
    </message>
</context>
<context>
    <name>Annotation</name>
    <message>
        <source>Version %1 of %2 is a binary file: it has no lines to annotate.</source>
        <translation>%2 的版本 %1 是二進位檔案：沒有可追溯的行。</translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be rebuilt (%3), so version %4 cannot be annotated.</source>
        <translation>無法重建 %2 的版本 %1（%3），因此無法追溯版本 %4。</translation>
    </message>
</context>
<context>
    <name>AnnotationModel</name>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>User</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
</context>
<context>
    <name>CAnnotateDlg</name>
    <message>
        <source>Annotate &amp;Before This Change</source>
        <translation>追溯此變更之前(&amp;B)</translation>
    </message>
    <message>
        <source>Annotate %1 (version %2)</source>
        <translation>追溯 %1（版本 %2）</translation>
    </message>
    <message>
        <source>Version %1 of %2: %3.</source>
        <translation>%2 的版本 %1：%3。</translation>
    </message>
    <message>
        <source>1 line</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>(no comment)</source>
        <translation>（無註解）</translation>
    </message>
    <message>
        <source>Version %1 by %2, %3: %4</source>
        <translation>版本 %1，由 %2 於 %3 簽入：%4</translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation>無法追溯 %2 的版本 %1：%3</translation>
    </message>
</context>
<context>
    <name>CDiffToolDlg</name>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>The difference tool &quot;%1&quot; cannot be found: there is no program at that path, and none of that name on PATH.

Show Differences asks for the tool again until it names a program that can start.</source>
        <translation>找不到差異工具「%1」：該路徑下沒有程式，PATH 中也沒有同名的程式。

在指定一個能夠啟動的程式之前，「顯示差異」會再次詢問該工具。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Diff Tools (*)</source>
        <translation>差異工具 (*)</translation>
    </message>
</context>
<context>
    <name>CDiffViewerDlg</name>
    <message>
        <source>Binary files differ: %1 bytes and %2 bytes.</source>
        <translation>二進位檔案不同：%1 位元組與 %2 位元組。</translation>
    </message>
    <message>
        <source>The files are the same.</source>
        <translation>檔案相同。</translation>
    </message>
    <message>
        <source>1 change.</source>
        <translation>1 處變更。</translation>
    </message>
    <message>
        <source>%1 changes.</source>
        <translation>%1 處變更。</translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation>上一處變更(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation>下一處變更(&amp;N)</translation>
    </message>
</context>
<context>
    <name>CEditQueryDlg</name>
    <message>
        <source>&quot;%1&quot; is not a date.

Type a date such as %2 or %3, or choose one from the calendar.</source>
        <translation>「%1」不是日期。

請輸入日期，例如 %2 或 %3，或者從月曆中選擇一個日期。</translation>
    </message>
</context>
<context>
    <name>CQuillmarkDlg</name>
    <message>
        <source> (for VSS %1)</source>
        <translation>（適用於 VSS %1）</translation>
    </message>
    <message>
        <source>The query could not be saved in &quot;%1&quot;: %2. It applies until Quillmark is closed.</source>
        <translation>無法將查詢儲存到「%1」：%2。在關閉 Quillmark 之前，該查詢仍然有效。</translation>
    </message>
    <message>
        <source>The settings could not be saved in &quot;%1&quot;: %2. The file keeps the settings it had before.</source>
        <translation>無法將設定儲存到「%1」：%2。該檔案保留原有的設定。</translation>
    </message>
</context>
<context>
    <name>ComponentCheck</name>
    <message>
        <source>This version of Quillmark requires Visual SourceSafe %1 to run.</source>
        <translation>此版本的 Quillmark 需要 Visual SourceSafe %1 才能執行。</translation>
    </message>
    <message>
        <source>Quillmark requires the Visual SourceSafe component &apos;ssapi.dll&apos; which does not appear to be registered.

Click &apos;Yes&apos; to navigate to this component and have Quillmark register it for you, 
 or &apos;No&apos; to quit Quillmark and register it manually</source>
        <translation>Quillmark 需要 Visual SourceSafe 元件「ssapi.dll」，但該元件似乎尚未註冊。

按一下「是」以找到該元件並由 Quillmark 為您註冊，
或按一下「否」結束 Quillmark 並手動註冊</translation>
    </message>
    <message>
        <source>Locate VSS Component</source>
        <translation>尋找 VSS 元件</translation>
    </message>
</context>
<context>
    <name>CopyFilesCommand</name>
    <message>
        <source>Copying the matching files...</source>
        <translation>正在複製符合的檔案...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select the folder to which you want to copy the matching files</source>
        <translation>選擇要將符合的檔案複製到的資料夾</translation>
    </message>
    <message>
        <source>Do you want to retain the folder structure of the matching files?

Selecting &apos;No&apos; will flatten the folder structure</source>
        <translation>是否保留符合檔案的資料夾結構？

選擇「否」將攤平資料夾結構</translation>
    </message>
</context>
<context>
    <name>CountLine</name>
    <message>
        <source>%1 versions found</source>
        <translation>找到 %1 個版本</translation>
    </message>
    <message>
        <source> in %1</source>
        <translation>，位於 %1</translation>
    </message>
    <message>
        <source> by the previous query</source>
        <translation>，來自上一次查詢</translation>
    </message>
    <message>
        <source> (Stopped)</source>
        <translation>（已停止）</translation>
    </message>
    <message>
        <source>%1 of %2 versions shown</source>
        <translation>顯示 %2 個版本中的 %1 個</translation>
    </message>
    <message>
        <source>, found</source>
        <translation>，找到的版本</translation>
    </message>
</context>
<context>
    <name>DatabaseSelection</name>
    <message>
        <source>Western European (cp1252)</source>
        <translation>西歐 (cp1252)</translation>
    </message>
    <message>
        <source>Central European (cp1250)</source>
        <translation>中歐 (cp1250)</translation>
    </message>
    <message>
        <source>Cyrillic (cp1251)</source>
        <translation>斯拉夫文 (cp1251)</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos; from the list of databases?

The database itself is not changed.</source>
        <translation>是否從資料庫清單中移除「%1」？

資料庫本身不會被變更。</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>從清單中移除</translation>
    </message>
    <message>
        <source>Code page</source>
        <translation>字碼頁</translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos;
could not be found or could not be opened.

The previously open database has been restored.</source>
        <translation>SourceSafe 資料庫「%1」
找不到或無法開啟。

已還原先前開啟的資料庫。</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>開啟資料庫</translation>
    </message>
    <message>
        <source>SourceSafe databases (srcsafe.ini);;All files (*)</source>
        <translation>SourceSafe 資料庫 (srcsafe.ini);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Please ensure that the user name and password are correct and 
that the named user has the correct access rights.</source>
        <translation>請確認使用者名稱和密碼正確，
並且該使用者具有相應的存取權限。</translation>
    </message>
    <message>
        <source>Unable to Open Vss Database</source>
        <translation>無法開啟 VSS 資料庫</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>檔案「%1」不存在。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder: name the srcsafe.ini file of a SourceSafe database.</source>
        <translation>「%1」是一個資料夾：請指定 SourceSafe 資料庫的 srcsafe.ini 檔案。</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: you have no permission to read it.</source>
        <translation>無法讀取檔案「%1」：您沒有讀取它的權限。</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos;
could not be opened as a SourceSafe database.</source>
        <translation>無法將檔案「%1」
作為 SourceSafe 資料庫開啟。</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Japanese (cp932)</source>
        <translation>日文 (cp932)</translation>
    </message>
    <message>
        <source>Simplified Chinese (cp936)</source>
        <translation>簡體中文 (cp936)</translation>
    </message>
    <message>
        <source>Korean (cp949)</source>
        <translation>韓文 (cp949)</translation>
    </message>
    <message>
        <source>Traditional Chinese (cp950)</source>
        <translation>繁體中文 (cp950)</translation>
    </message>
</context>
<context>
    <name>DatabaseWarnings</name>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is missing: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>儲存檔案和專案長名稱的檔案 names.dat 遺失：檔案和專案將以 SourceSafe 在長名稱之外儲存的縮短名稱顯示。</translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is damaged: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>儲存檔案和專案長名稱的檔案 names.dat 已損壞：檔案和專案將以 SourceSafe 在長名稱之外儲存的縮短名稱顯示。</translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, holds none: files and projects named in it show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>儲存檔案和專案長名稱的檔案 names.dat 中沒有任何名稱：其中記錄的檔案和專案將以 SourceSafe 在長名稱之外儲存的縮短名稱顯示。</translation>
    </message>
    <message>
        <source>The list of users (the file um.dat) is damaged: a user whose entry cannot be read cannot log in, and the other users are listed as far as they can be read.</source>
        <translation>使用者清單（檔案 um.dat）已損壞：項目無法讀取的使用者不能登入，其他使用者將盡可能列出。</translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos; is open, but part of it is missing or damaged.

%2

Point at the line under the results list to read this again.</source>
        <translation>SourceSafe 資料庫「%1」已開啟，但其中部分內容遺失或已損壞。

%2

將滑鼠指向結果清單下方的那一行可再次閱讀此訊息。</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Not a date: type one such as %1 or %2</source>
        <translation>不是日期：請輸入日期，例如 %1 或 %2</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tool path:</source>
        <translation>工具路徑：</translation>
    </message>
    <message>
        <source>Command line:</source>
        <translation>命令列：</translation>
    </message>
    <message>
        <source>Use the &amp;built-in viewer</source>
        <translation>使用內建檢視器(&amp;B)</translation>
    </message>
    <message>
        <source> &quot;%1&quot; &quot;%2&quot;  (including the double quotes)</source>
        <translation> &quot;%1&quot; &quot;%2&quot;  （包括雙引號）</translation>
    </message>
    <message>
        <source>eg. for WinDiff:</source>
        <translation>例如 WinDiff：</translation>
    </message>
    <message>
        <source>Configure Difference Tool</source>
        <translation>設定差異工具</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>尋找(&amp;F)：</translation>
    </message>
    <message>
        <source>all files last modified
all versions of files modified
all file modifications with labels containing
all file modifications with comments containing</source>
        <translation>所有檔案的最後修改
所有檔案的全部修改版本
標籤包含以下文字的所有檔案修改
註解包含以下文字的所有檔案修改</translation>
    </message>
    <message>
        <source>&amp;Regular Expression</source>
        <translation>規則運算式(&amp;R)</translation>
    </message>
    <message>
        <source>B&amp;y:</source>
        <translation>修改者(&amp;Y)：</translation>
    </message>
    <message>
        <source>Anyone
Me
Another Coder</source>
        <translation>任何人
我
其他開發者</translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation>從(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Before</source>
        <translation>到(&amp;B)</translation>
    </message>
    <message>
        <source>Aft&amp;er</source>
        <translation>從(&amp;E)</translation>
    </message>
    <message>
        <source>Label
Date</source>
        <translation>標籤
日期</translation>
    </message>
    <message>
        <source>and Before</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Summary:</source>
        <translation>摘要：</translation>
    </message>
    <message>
        <source>Edit Active Query</source>
        <translation>編輯目前查詢</translation>
    </message>
    <message>
        <source>&amp;User Name:</source>
        <translation>使用者(&amp;U)：</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>密碼(&amp;P)：</translation>
    </message>
    <message>
        <source>Se&amp;lect project to report on:</source>
        <translation>選擇要報告的專案(&amp;L)：</translation>
    </message>
    <message>
        <source>&amp;Query recursively on project</source>
        <translation>遞迴查詢專案(&amp;Q)</translation>
    </message>
    <message>
        <source>Active query:</source>
        <translation>目前查詢：</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>編輯(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>報告(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Files matching query:</source>
        <translation>符合查詢的檔案(&amp;F)：</translation>
    </message>
    <message>
        <source>Files Found:</source>
        <translation>找到的檔案：</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>列印(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Diff Config...</source>
        <translation>差異設定(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Copy Results &gt;</source>
        <translation>複製結果(&amp;C) &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>&amp;Ignore deleted files</source>
        <translation>忽略已刪除的檔案(&amp;I)</translation>
    </message>
    <message>
        <source>in the &amp;last</source>
        <translation>最近(&amp;L)</translation>
    </message>
    <message>
        <source>days</source>
        <translation>天</translation>
    </message>
    <message>
        <source>Fil&amp;ter:</source>
        <translation>篩選(&amp;T)：</translation>
    </message>
</context>
<context>
    <name>ExplorerLaunch</name>
    <message>
        <source>&apos;%1&apos; is a Windows program, and wine, which would run it, is not installed.</source>
        <translation>「%1」是 Windows 程式，而執行它所需的 wine 未安裝。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a program that can be started on this computer.</source>
        <translation>「%1」不是可以在此電腦上啟動的程式。</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>a symbolic link is in the way, and is not followed</source>
        <translation>路徑上有一個符號連結，不會跟隨它</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是一般檔案</translation>
    </message>
</context>
<context>
    <name>FolderCopy</name>
    <message>
        <source>1 row</source>
        <translation>1 列</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 列</translation>
    </message>
    <message>
        <source>%1 not copied: the file or project name is not one this computer can use as a file name (&quot;..&quot;, &quot;.&quot;, an empty name, or a name holding &quot;/&quot;, &quot;\&quot; or a NUL character).</source>
        <translation>%1 未複製：該檔案或專案名稱不能在此電腦上用作檔名（&quot;..&quot;、&quot;.&quot;、空名稱，或含有 &quot;/&quot;、&quot;\&quot; 或 NUL 字元的名稱）。</translation>
    </message>
    <message>
        <source>%1 not copied: the file is deleted, so it has no version to fetch.</source>
        <translation>%1 未複製：該檔案已刪除，沒有可取得的版本。</translation>
    </message>
    <message>
        <source>%1 not copied: the version could not be fetched from SourceSafe.</source>
        <translation>%1 未複製：無法從 SourceSafe 取得該版本。</translation>
    </message>
    <message>
        <source>%1 not copied: the file could not be written to the folder (%2&quot;%3&quot;: %4).</source>
        <translation>%1 未複製：無法將檔案寫入資料夾（%2&quot;%3&quot;：%4）。</translation>
    </message>
    <message>
        <source>the first, </source>
        <translation>第一個，</translation>
    </message>
    <message>
        <source>%1 not copied: a symbolic link stands where the file or one of its folders would go; it is not followed, so that nothing outside the folder is written.</source>
        <translation>%1 未複製：檔案或其某個資料夾所在的位置是一個符號連結；不會跟隨它，以免寫入該資料夾之外的任何內容。</translation>
    </message>
    <message>
        <source>%1 not copied: the copy was cancelled.</source>
        <translation>%1 未複製：複製已取消。</translation>
    </message>
    <message>
        <source>%1 copied over a file of the same name that another row had copied before, which is lost from the folder.</source>
        <translation>%1 覆寫了另一列先前複製的同名檔案，該檔案已從資料夾中遺失。</translation>
    </message>
    <message>
        <source>%1 copied under a shorter name: the file or project name is longer than the folder&apos;s file system takes, so its start is kept, with a mark and its extension.</source>
        <translation>%1 以較短的名稱複製：檔案或專案名稱超出了該資料夾所在檔案系統允許的長度，因此保留其開頭部分，並加上標記和副檔名。</translation>
    </message>
    <message>
        <source>%1 of %2 copied.</source>
        <translation>%2中已複製 %1。</translation>
    </message>
</context>
<context>
    <name>LabelSearch</name>
    <message>
        <source>The label &apos;%1&apos; could not be found in the selected project</source>
        <translation>在所選專案中找不到標籤「%1」</translation>
    </message>
    <message>
        <source>Neither the label &apos;%1&apos; nor the label &apos;%2&apos; could be found in the selected project</source>
        <translation>在所選專案中既找不到標籤「%1」，也找不到標籤「%2」</translation>
    </message>
    <message>
        <source>Looking for label &apos;%1&apos; in project &apos;%2&apos;</source>
        <translation>正在專案「%2」中尋找標籤「%1」</translation>
    </message>
</context>
<context>
    <name>MenuTables</name>
    <message>
        <source>Results</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Run &amp;Visual SourceSafe</source>
        <translation>執行 Visual SourceSafe(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Select All	Ctrl+A</source>
        <translation>全選(&amp;S)	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Copy Text to Clipboard</source>
        <translation>複製文字到剪貼簿(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Tab Delimetered</source>
        <translation>定位字元分隔(&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Formatted</source>
        <translation>格式化(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Xml</source>
        <translation>XML(&amp;X)</translation>
    </message>
    <message>
        <source>Copy &amp;Text to File...</source>
        <translation>複製文字到檔案(&amp;T)...</translation>
    </message>
    <message>
        <source>&amp;Html</source>
        <translation>HTML(&amp;H)</translation>
    </message>
    <message>
        <source>Copy &amp;Files to Folder...</source>
        <translation>複製檔案到資料夾(&amp;F)...</translation>
    </message>
    <message>
        <source>Show &amp;Differences</source>
        <translation>顯示差異(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Annotate</source>
        <translation>追溯(&amp;A)</translation>
    </message>
    <message>
        <source>Cancel	Esc</source>
        <translation>取消	Esc</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>&amp;Text to Clipboard</source>
        <translation>文字到剪貼簿(&amp;T)</translation>
    </message>
    <message>
        <source>T&amp;ext to File...</source>
        <translation>文字到檔案(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Files to Folder...</source>
        <translation>檔案到資料夾(&amp;F)...</translation>
    </message>
</context>
<context>
    <name>ProjectTree</name>
    <message>
        <source>%1 (damaged entry: listed below itself)</source>
        <translation>%1（損壞的項目：列在自身之下）</translation>
    </message>
    <message>
        <source>(damaged entry: more projects than the tree can hold)</source>
        <translation>（損壞的項目：專案多於樹狀結構所能容納的數量）</translation>
    </message>
    <message>
        <source>The database lists this project inside itself; the tree does not enter it again.</source>
        <translation>資料庫將此專案列在其自身之內；專案樹不會再次進入它。</translation>
    </message>
    <message>
        <source>The database lists its projects under more paths than the tree can hold; only part of its tree is shown.</source>
        <translation>資料庫列出專案的路徑多於專案樹所能容納的數量；只顯示其中一部分。</translation>
    </message>
</context>
<context>
    <name>QuerySummary</name>
    <message>
        <source>the date of label &apos;</source>
        <extracomment>A bound that is a label: its name, an apostrophe and then &quot;.&quot; or &quot;, &quot; follow.</extracomment>
        <translation>標籤 &apos;</translation>
    </message>
    <message>
        <source>Find all files last modified by </source>
        <extracomment>The summary is put together in this order: the find kind, the user (&quot;anyone &quot;, &quot;me &quot; or a name), the window, its bounds and &quot;.&quot;.</extracomment>
        <translation>尋找所有檔案的最後修改，修改者：</translation>
    </message>
    <message>
        <source>Find all versions of files modified by </source>
        <translation>尋找所有檔案的全部修改版本，修改者：</translation>
    </message>
    <message>
        <source>Find all file modifications labelled with &apos;%1&apos;.</source>
        <translation>尋找標籤包含 &apos;%1&apos; 的所有檔案修改。</translation>
    </message>
    <message>
        <source>Find all file modifications with comments containing &apos;%1&apos;.</source>
        <translation>尋找註解包含 &apos;%1&apos; 的所有檔案修改。</translation>
    </message>
    <message>
        <source>anyone </source>
        <translation>任何人，</translation>
    </message>
    <message>
        <source>me </source>
        <translation>我，</translation>
    </message>
    <message>
        <source>&apos; </source>
        <extracomment>Closes the name of a user that holds a space, quoted with apostrophes.</extracomment>
        <translation>&apos;，</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>Ends the summary.</extracomment>
        <translation>。</translation>
    </message>
    <message>
        <source>in the last %1 days.</source>
        <translation>時間在最近 %1 天內。</translation>
    </message>
    <message>
        <source>after (and including) </source>
        <translation>時間不早於 </translation>
    </message>
    <message>
        <source>before (and excluding) </source>
        <translation>時間早於 </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the two bounds of a window between two dates or labels.</extracomment>
        <translation>，</translation>
    </message>
    <message>
        <source>and before (and excluding) </source>
        <translation>且早於 </translation>
    </message>
    <message>
        <source>at any time</source>
        <translation>時間不限</translation>
    </message>
</context>
<context>
    <name>ReportHost</name>
    <message>
        <source>Unable to open SourceSafe database</source>
        <translation>無法開啟 SourceSafe 資料庫</translation>
    </message>
</context>
<context>
    <name>ReportRun</name>
    <message>
        <source>Reporting on project &apos;%1&apos;</source>
        <translation>正在報告專案「%1」</translation>
    </message>
</context>
<context>
    <name>ResultRows</name>
    <message>
        <source>Files Found: %1</source>
        <translation>找到的檔案：%1</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>Run &amp;Visual SourceSafe (%1)</source>
        <translation>執行 Visual SourceSafe (%1)(&amp;V)</translation>
    </message>
    <message>
        <source>Show &amp;Differences with local version</source>
        <translation>顯示與本機版本的差異(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Annotate Version %1</source>
        <translation>追溯版本 %1(&amp;A)</translation>
    </message>
</context>
<context>
    <name>ResultsModel</name>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>User</source>
        <translation>使用者</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>註解</translation>
    </message>
</context>
<context>
    <name>SettingsFileSync</name>
    <message>
        <source>the file cannot be written</source>
        <translation>無法寫入該檔案</translation>
    </message>
    <message>
        <source>the file cannot be written (%1)</source>
        <translation>無法寫入該檔案（%1）</translation>
    </message>
    <message>
        <source>the file is not a settings file</source>
        <translation>該檔案不是設定檔</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Quillmark could not read its settings: %1.

It starts with the default settings, and changes to them are not kept after it closes.</source>
        <translation>Quillmark 無法讀取其設定：%1。

它將以預設設定啟動，關閉後對設定的變更不會保留。</translation>
    </message>
    <message>
        <source>Some settings in &quot;%1&quot; are longer than %2 characters and were not read: %3.

Their defaults are used instead.</source>
        <translation>「%1」中的某些設定超過 %2 個字元，未被讀取：%3。

將改用它們的預設值。</translation>
    </message>
</context>
<context>
    <name>ShowDifferencesCommand</name>
    <message>
        <source>%1 is deleted: it has no version to compare.</source>
        <translation>%1 已刪除：沒有可比較的版本。</translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be written to %3: %4.</source>
        <translation>無法將 %2 的版本 %1 寫入 %3：%4。</translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be fetched from SourceSafe.</source>
        <translation>無法從 SourceSafe 取得 %2 的版本 %1。</translation>
    </message>
    <message>
        <source>%1 has no working copy on this computer: no working folder on this computer is set for its project.</source>
        <translation>%1 在此電腦上沒有工作複本：此電腦上沒有為其專案設定工作資料夾。</translation>
    </message>
    <message>
        <source>The working copy of %1 is not there: %2 does not exist.</source>
        <translation>%1 的工作複本不存在：%2 不存在。</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1（版本 %2）</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>無法讀取 %1：%2。</translation>
    </message>
    <message>
        <source>The difference tool %1 could not be started.</source>
        <translation>無法啟動差異工具 %1。</translation>
    </message>
</context>
<context>
    <name>SourceSafeExplorerCommand</name>
    <message>
        <source>&apos;%1&apos; could not be started.</source>
        <translation>無法啟動「%1」。</translation>
    </message>
    <message>
        <source>SourceSafe Explorer cannot be started: %1</source>
        <translation>無法啟動 SourceSafe 總管：%1</translation>
    </message>
    <message>
        <source>Before you can use this feature for the first time, 
you must specify the location of the VSS executable.</source>
        <translation>首次使用此功能之前，
必須指定 VSS 執行檔的位置。</translation>
    </message>
    <message>
        <source>Locate VSS Executable</source>
        <translation>尋找 VSS 執行檔</translation>
    </message>
    <message>
        <source>Visual SourceSafe (ssexp.exe);;All files (*)</source>
        <translation>Visual SourceSafe (ssexp.exe);;所有檔案 (*)</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>The file &quot;%1&quot; could not be written: %2.</source>
        <translation>無法寫入檔案「%1」：%2。</translation>
    </message>
    <message>
        <source>Text Files (*.txt *.csv)</source>
        <translation>文字檔 (*.txt *.csv)</translation>
    </message>
    <message>
        <source>Xml Files (*.xml)</source>
        <translation>XML 檔案 (*.xml)</translation>
    </message>
    <message>
        <source>Csv Files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>Json Files (*.json)</source>
        <translation>JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>Html Files (*.html)</source>
        <translation>HTML 檔案 (*.html)</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>The user guide cannot be found: it is installed as %1 beside the programs, and that file is missing.</source>
        <translation>找不到使用者指南：它應作為 %1 安裝在程式旁邊，但該檔案遺失。</translation>
    </message>
    <message>
        <source>The user guide could not be opened: no program to show %1 was found.</source>
        <translation>無法開啟使用者指南：找不到可以顯示 %1 的程式。</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>無法讀取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是一般檔案</translation>
    </message>
    <message>
        <source>%1 is larger than any settings file (%2 bytes)</source>
        <translation>%1 大於任何設定檔（%2 位元組）</translation>
    </message>
</context>
</TS>
