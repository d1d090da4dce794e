<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AnnotateCommand</name>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation>无法追溯 %2 的版本 %1：%3</translation>
    </message>
</context>
<context>
    <name>Annotation</name>
    <message>
        <source>Version %1 of %2 is a binary file: it has no lines to annotate.</source>
        <translation>%2 的版本 %1 是二进制文件：没有可追溯的行。</translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be rebuilt (%3), so version %4 cannot be annotated.</source>
        <translation>无法重建 %2 的版本 %1（%3），因此无法追溯版本 %4。</translation>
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
        <translation>用户</translation>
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
        <translation>文本</translation>
    </message>
</context>
<context>
    <name>CAnnotateDlg</name>
    <message>
        <source>Annotate &amp;Before This Change</source>
        <translation>追溯此更改之前(&amp;B)</translation>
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
        <translation>（无注释）</translation>
    </message>
    <message>
        <source>Version %1 by %2, %3: %4</source>
        <translation>版本 %1，由 %2 于 %3 签入：%4</translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation>无法追溯 %2 的版本 %1：%3</translation>
    </message>
</context>
<context>
    <name>CDiffToolDlg</name>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>The difference tool &quot;%1&quot; cannot be found: there is no program at that path, and none of that name on PATH.

Show Differences asks for the tool again until it names a program that can start.</source>
        <translation>找不到差异工具“%1”：该路径下没有程序，PATH 中也没有同名的程序。

在指定一个能够启动的程序之前，“显示差异”会再次询问该工具。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Diff Tools (*)</source>
        <translation>差异工具 (*)</translation>
    </message>
</context>
<context>
    <name>CDiffViewerDlg</name>
    <message>
        <source>Binary files differ: %1 bytes and %2 bytes.</source>
        <translation>二进制文件不同：%1 字节与 %2 字节。</translation>
    </message>
    <message>
        <source>The files are the same.</source>
        <translation>文件相同。</translation>
    </message>
    <message>
        <source>1 change.</source>
        <translation>1 处更改。</translation>
    </message>
    <message>
        <source>%1 changes.</source>
        <translation>%1 处更改。</translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation>上一处更改(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation>下一处更改(&amp;N)</translation>
    </message>
</context>
<context>
    <name>CEditQueryDlg</name>
    <message>
        <source>&quot;%1&quot; is not a date.

Type a date such as %2 or %3, or choose one from the calendar.</source>
        <translation>“%1”不是日期。

请输入日期，例如 %2 或 %3，或者从日历中选择一个日期。</translation>
    </message>
</context>
<context>
    <name>CQuillmarkDlg</name>
    <message>
        <source> (for VSS %1)</source>
        <translation>（适用于 VSS %1）</translation>
    </message>
    <message>
        <source>The query could not be saved in &quot;%1&quot;: %2. It applies until Quillmark is closed.</source>
        <translation>无法将查询保存到“%1”：%2。在关闭 Quillmark 之前，该查询仍然有效。</translation>
    </message>
    <message>
        <source>The settings could not be saved in &quot;%1&quot;: %2. The file keeps the settings it had before.</source>
        <translation>无法将设置保存到“%1”：%2。该文件保留原有的设置。</translation>
    </message>
</context>
<context>
    <name>ComponentCheck</name>
    <message>
        <source>This version of Quillmark requires Visual SourceSafe %1 to run.</source>
        <translation>此版本的 Quillmark 需要 Visual SourceSafe %1 才能运行。</translation>
    </message>
    <message>
        <source>Quillmark requires the Visual SourceSafe component &apos;ssapi.dll&apos; which does not appear to be registered.

Click &apos;Yes&apos; to navigate to this component and have Quillmark register it for you, 
 or &apos;No&apos; to quit Quillmark and register it manually</source>
        <translation>Quillmark 需要 Visual SourceSafe 组件“ssapi.dll”，但该组件似乎尚未注册。

单击“是”以找到该组件并由 Quillmark 为您注册，
或单击“否”退出 Quillmark 并手动注册</translation>
    </message>
    <message>
        <source>Locate VSS Component</source>
        <translation>查找 VSS 组件</translation>
    </message>
</context>
<context>
    <name>CopyFilesCommand</name>
    <message>
        <source>Copying the matching files...</source>
        <translation>正在复制匹配的文件...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select the folder to which you want to copy the matching files</source>
        <translation>选择要将匹配的文件复制到的文件夹</translation>
    </message>
    <message>
        <source>Do you want to retain the folder structure of the matching files?

Selecting &apos;No&apos; will flatten the folder structure</source>
        <translation>是否保留匹配文件的文件夹结构？

选择“否”将展平文件夹结构</translation>
    </message>
</context>
<context>
    <name>CountLine</name>
    <message>
        <source>%1 versions found</source>
        <translation>找到 %1 个版本</translation>
    </message>
    <message>
        <source> in %1</source>
        <translation>，位于 %1</translation>
    </message>
    <message>
        <source> by the previous query</source>
        <translation>，来自上一次查询</translation>
    </message>
    <message>
        <source> (Stopped)</source>
        <translation>（已停止）</translation>
    </message>
    <message>
        <source>%1 of %2 versions shown</source>
        <translation>显示 %2 个版本中的 %1 个</translation>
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
        <translation>西欧 (cp1252)</translation>
    </message>
    <message>
        <source>Central European (cp1250)</source>
        <translation>中欧 (cp1250)</translation>
    </message>
    <message>
        <source>Cyrillic (cp1251)</source>
        <translation>西里尔文 (cp1251)</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos; from the list of databases?

The database itself is not changed.</source>
        <translation>是否从数据库列表中移除“%1”？

数据库本身不会被更改。</translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation>从列表中移除</translation>
    </message>
    <message>
        <source>Code page</source>
        <translation>代码页</translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos;
could not be found or could not be opened.

The previously open database has been restored.</source>
        <translation>SourceSafe 数据库“%1”
找不到或无法打开。

已恢复先前打开的数据库。</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>打开数据库</translation>
    </message>
    <message>
        <source>SourceSafe databases (srcsafe.ini);;All files (*)</source>
        <translation>SourceSafe 数据库 (srcsafe.ini);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Please ensure that the user name and password are correct and 
that the named user has the correct access rights.</source>
        <translation>请确认用户名和密码正确，
并且该用户具有相应的访问权限。</translation>
    </message>
    <message>
        <source>Unable to Open Vss Database</source>
        <translation>无法打开 VSS 数据库</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation>文件“%1”不存在。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder: name the srcsafe.ini file of a SourceSafe database.</source>
        <translation>“%1”是一个文件夹：请指定 SourceSafe 数据库的 srcsafe.ini 文件。</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: you have no permission to read it.</source>
        <translation>无法读取文件“%1”：您没有读取它的权限。</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos;
could not be opened as a SourceSafe database.</source>
        <translation>无法将文件“%1”
作为 SourceSafe 数据库打开。</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Japanese (cp932)</source>
        <translation>日文 (cp932)</translation>
    </message>
    <message>
        <source>Simplified Chinese (cp936)</source>
        <translation>简体中文 (cp936)</translation>
    </message>
    <message>
        <source>Korean (cp949)</source>
        <translation>韩文 (cp949)</translation>
    </message>
    <message>
        <source>Traditional Chinese (cp950)</source>
        <translation>繁体中文 (cp950)</translation>
    </message>
</context>
<context>
    <name>DatabaseWarnings</name>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is missing: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>保存文件和项目长名称的文件 names.dat 缺失：文件和项目将以 SourceSafe 在长名称之外保存的缩短名称显示。</translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is damaged: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>保存文件和项目长名称的文件 names.dat 已损坏：文件和项目将以 SourceSafe 在长名称之外保存的缩短名称显示。</translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, holds none: files and projects named in it show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation>保存文件和项目长名称的文件 names.dat 中没有任何名称：其中记录的文件和项目将以 SourceSafe 在长名称之外保存的缩短名称显示。</translation>
    </message>
    <message>
        <source>The list of users (the file um.dat) is damaged: a user whose entry cannot be read cannot log in, and the other users are listed as far as they can be read.</source>
        <translation>用户列表（文件 um.dat）已损坏：条目无法读取的用户不能登录，其他用户将尽可能列出。</translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos; is open, but part of it is missing or damaged.

%2

Point at the line under the results list to read this again.</source>
        <translation>SourceSafe 数据库“%1”已打开，但其中部分内容缺失或已损坏。

%2

将鼠标指向结果列表下方的那一行可再次阅读此信息。</translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Not a date: type one such as %1 or %2</source>
        <translation>不是日期：请输入日期，例如 %1 或 %2</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Tool path:</source>
        <translation>工具路径：</translation>
    </message>
    <message>
        <source>Command line:</source>
        <translation>命令行：</translation>
    </message>
    <message>
        <source>Use the &amp;built-in viewer</source>
        <translation>使用内置查看器(&amp;B)</translation>
    </message>
    <message>
        <source> &quot;%1&quot; &quot;%2&quot;  (including the double quotes)</source>
        <translation> &quot;%1&quot; &quot;%2&quot;  （包括双引号）</translation>
    </message>
    <message>
        <source>eg. for WinDiff:</source>
        <translation>例如 WinDiff：</translation>
    </message>
    <message>
        <source>Configure Difference Tool</source>
        <translation>配置差异工具</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>查找(&amp;F)：</translation>
    </message>
    <message>
        <source>all files last modified
all versions of files modified
all file modifications with labels containing
all file modifications with comments containing</source>
        <translation>所有文件的最后修改
所有文件的全部修改版本
标签包含以下文字的所有文件修改
注释包含以下文字的所有文件修改</translation>
    </message>
    <message>
        <source>&amp;Regular Expression</source>
        <translation>正则表达式(&amp;R)</translation>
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
其他开发者</translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation>从(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Before</source>
        <translation>到(&amp;B)</translation>
    </message>
    <message>
        <source>Aft&amp;er</source>
        <translation>从(&amp;E)</translation>
    </message>
    <message>
        <source>Label
Date</source>
        <translation>标签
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
        <translation>编辑当前查询</translation>
    </message>
    <message>
        <source>&amp;User Name:</source>
        <translation>用户名(&amp;U)：</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>密码(&amp;P)：</translation>
    </message>
    <message>
        <source>Se&amp;lect project to report on:</source>
        <translation>选择要报告的项目(&amp;L)：</translation>
    </message>
    <message>
        <source>&amp;Query recursively on project</source>
        <translation>递归查询项目(&amp;Q)</translation>
    </message>
    <message>
        <source>Active query:</source>
        <translation>当前查询：</translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation>编辑(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>报告(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Files matching query:</source>
        <translation>符合查询的文件(&amp;F)：</translation>
    </message>
    <message>
        <source>Files Found:</source>
        <translation>找到的文件：</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>打印(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Diff Config...</source>
        <translation>差异配置(&amp;D)...</translation>
    </message>
    <message>
        <source>&amp;Copy Results &gt;</source>
        <translation>复制结果(&amp;C) &gt;</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>&amp;Ignore deleted files</source>
        <translation>忽略已删除的文件(&amp;I)</translation>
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
        <translation>筛选(&amp;T)：</translation>
    </message>
</context>
<context>
    <name>ExplorerLaunch</name>
    <message>
        <source>&apos;%1&apos; is a Windows program, and wine, which would run it, is not installed.</source>
        <translation>“%1”是 Windows 程序，而运行它所需的 wine 未安装。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a program that can be started on this computer.</source>
        <translation>“%1”不是可以在此计算机上启动的程序。</translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>a symbolic link is in the way, and is not followed</source>
        <translation>路径上有一个符号链接，不会跟随它</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>它不是普通文件</translation>
    </message>
</context>
<context>
    <name>FolderCopy</name>
    <message>
        <source>1 row</source>
        <translation>1 行</translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation>%1 行</translation>
    </message>
    <message>
        <source>%1 not copied: the file or project name is not one this computer can use as a file name (&quot;..&quot;, &quot;.&quot;, an empty name, or a name holding &quot;/&quot;, &quot;\&quot; or a NUL character).</source>
        <translation>%1 未复制：该文件或项目名称不能在此计算机上用作文件名（&quot;..&quot;、&quot;.&quot;、空名称，或含有 &quot;/&quot;、&quot;\&quot; 或 NUL 字符的名称）。</translation>
    </message>
    <message>
        <source>%1 not copied: the file is deleted, so it has no version to fetch.</source>
        <translation>%1 未复制：该文件已删除，没有可获取的版本。</translation>
    </message>
    <message>
        <source>%1 not copied: the version could not be fetched from SourceSafe.</source>
        <translation>%1 未复制：无法从 SourceSafe 获取该版本。</translation>
    </message>
    <message>
        <source>%1 not copied: the file could not be written to the folder (%2&quot;%3&quot;: %4).</source>
        <translation>%1 未复制：无法将文件写入文件夹（%2&quot;%3&quot;：%4）。</translation>
    </message>
    <message>
        <source>the first, </source>
        <translation>第一个，</translation>
    </message>
    <message>
        <source>%1 not copied: a symbolic link stands where the file or one of its folders would go; it is not followed, so that nothing outside the folder is written.</source>
        <translation>%1 未复制：文件或其某个文件夹所在的位置是一个符号链接；不会跟随它，以免写入该文件夹之外的任何内容。</translation>
    </message>
    <message>
        <source>%1 not copied: the copy was cancelled.</source>
        <translation>%1 未复制：复制已取消。</translation>
    </message>
    <message>
        <source>%1 copied over a file of the same name that another row had copied before, which is lost from the folder.</source>
        <translation>%1 覆盖了另一行先前复制的同名文件，该文件已从文件夹中丢失。</translation>
    </message>
    <message>
        <source>%1 copied under a shorter name: the file or project name is longer than the folder&apos;s file system takes, so its start is kept, with a mark and its extension.</source>
        <translation>%1 以较短的名称复制：文件或项目名称超出了该文件夹所在文件系统允许的长度，因此保留其开头部分，并加上标记和扩展名。</translation>
    </message>
    <message>
        <source>%1 of %2 copied.</source>
        <translation>%2中已复制 %1。</translation>
    </message>
</context>
<context>
    <name>LabelSearch</name>
    <message>
        <source>The label &apos;%1&apos; could not be found in the selected project</source>
        <translation>在所选项目中找不到标签“%1”</translation>
    </message>
    <message>
        <source>Neither the label &apos;%1&apos; nor the label &apos;%2&apos; could be found in the selected project</source>
        <translation>在所选项目中既找不到标签“%1”，也找不到标签“%2”</translation>
    </message>
    <message>
        <source>Looking for label &apos;%1&apos; in project &apos;%2&apos;</source>
        <translation>正在项目“%2”中查找标签“%1”</translation>
    </message>
</context>
<context>
    <name>MenuTables</name>
    <message>
        <source>Results</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Run &amp;Visual SourceSafe</source>
        <translation>运行 Visual SourceSafe(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Select All	Ctrl+A</source>
        <translation>全选(&amp;S)	Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Copy Text to Clipboard</source>
        <translation>复制文本到剪贴板(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Tab Delimetered</source>
        <translation>制表符分隔(&amp;T)</translation>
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
        <translation>复制文本到文件(&amp;T)...</translation>
    </message>
    <message>
        <source>&amp;Html</source>
        <translation>HTML(&amp;H)</translation>
    </message>
    <message>
        <source>Copy &amp;Files to Folder...</source>
        <translation>复制文件到文件夹(&amp;F)...</translation>
    </message>
    <message>
        <source>Show &amp;Differences</source>
        <translation>显示差异(&amp;D)</translation>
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
        <translation>复制</translation>
    </message>
    <message>
        <source>&amp;Text to Clipboard</source>
        <translation>文本到剪贴板(&amp;T)</translation>
    </message>
    <message>
        <source>T&amp;ext to File...</source>
        <translation>文本到文件(&amp;E)...</translation>
    </message>
    <message>
        <source>&amp;Files to Folder...</source>
        <translation>文件到文件夹(&amp;F)...</translation>
    </message>
</context>
<context>
    <name>ProjectTree</name>
    <message>
        <source>%1 (damaged entry: listed below itself)</source>
        <translation>%1（损坏的条目：列在自身之下）</translation>
    </message>
    <message>
        <source>(damaged entry: more projects than the tree can hold)</source>
        <translation>（损坏的条目：项目多于树所能容纳的数量）</translation>
    </message>
    <message>
        <source>The database lists this project inside itself; the tree does not enter it again.</source>
        <translation>数据库将此项目列在其自身之内；项目树不会再次进入它。</translation>
    </message>
    <message>
        <source>The database lists its projects under more paths than the tree can hold; only part of its tree is shown.</source>
        <translation>数据库列出项目的路径多于项目树所能容纳的数量；只显示其中一部分。</translation>
    </message>
</context>
<context>
    <name>QuerySummary</name>
    <message>
        <source>the date of label &apos;</source>
        <extracomment>A bound that is a label: its name, an apostrophe and then &quot;.&quot; or &quot;, &quot; follow.</extracomment>
        <translation>标签 &apos;</translation>
    </message>
    <message>
        <source>Find all files last modified by </source>
        <extracomment>The summary is put together in this order: the find kind, the user (&quot;anyone &quot;, &quot;me &quot; or a name), the window, its bounds and &quot;.&quot;.</extracomment>
        <translation>查找所有文件的最后修改，修改者：</translation>
    </message>
    <message>
        <source>Find all versions of files modified by </source>
        <translation>查找所有文件的全部修改版本，修改者：</translation>
    </message>
    <message>
        <source>Find all file modifications labelled with &apos;%1&apos;.</source>
        <translation>查找标签包含 &apos;%1&apos; 的所有文件修改。</translation>
    </message>
    <message>
        <source>Find all file modifications with comments containing &apos;%1&apos;.</source>
        <translation>查找注释包含 &apos;%1&apos; 的所有文件修改。</translation>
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
        <translation>时间在最近 %1 天内。</translation>
    </message>
    <message>
        <source>after (and including) </source>
        <translation>时间不早于 </translation>
    </message>
    <message>
        <source>before (and excluding) </source>
        <translation>时间早于 </translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the two bounds of a window between two dates or labels.</extracomment>
        <translation>，</translation>
    </message>
    <message>
        <source>and before (and excluding) </source>
        <translation>且早于 </translation>
    </message>
    <message>
        <source>at any time</source>
        <translation>时间不限</translation>
    </message>
</context>
<context>
    <name>ReportHost</name>
    <message>
        <source>Unable to open SourceSafe database</source>
        <translation>无法打开 SourceSafe 数据库</translation>
    </message>
</context>
<context>
    <name>ReportRun</name>
    <message>
        <source>Reporting on project &apos;%1&apos;</source>
        <translation>正在报告项目“%1”</translation>
    </message>
</context>
<context>
    <name>ResultRows</name>
    <message>
        <source>Files Found: %1</source>
        <translation>找到的文件：%1</translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>Run &amp;Visual SourceSafe (%1)</source>
        <translation>运行 Visual SourceSafe (%1)(&amp;V)</translation>
    </message>
    <message>
        <source>Show &amp;Differences with local version</source>
        <translation>显示与本地版本的差异(&amp;D)</translation>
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
        <translation>名称</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Ver</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>User</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
</context>
<context>
    <name>SettingsFileSync</name>
    <message>
        <source>the file cannot be written</source>
        <translation>无法写入该文件</translation>
    </message>
    <message>
        <source>the file cannot be written (%1)</source>
        <translation>无法写入该文件（%1）</translation>
    </message>
    <message>
        <source>the file is not a settings file</source>
        <translation>该文件不是设置文件</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Quillmark could not read its settings: %1.

It starts with the default settings, and changes to them are not kept after it closes.</source>
        <translation>Quillmark 无法读取其设置：%1。

它将以默认设置启动，关闭后对设置的更改不会保留。</translation>
    </message>
    <message>
        <source>Some settings in &quot;%1&quot; are longer than %2 characters and were not read: %3.

Their defaults are used instead.</source>
        <translation>“%1”中的某些设置超过 %2 个字符，未被读取：%3。

将改用它们的默认值。</translation>
    </message>
</context>
<context>
    <name>ShowDifferencesCommand</name>
    <message>
        <source>%1 is deleted: it has no version to compare.</source>
        <translation>%1 已删除：没有可比较的版本。</translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be written to %3: %4.</source>
        <translation>无法将 %2 的版本 %1 写入 %3：%4。</translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be fetched from SourceSafe.</source>
        <translation>无法从 SourceSafe 获取 %2 的版本 %1。</translation>
    </message>
    <message>
        <source>%1 has no working copy on this computer: no working folder on this computer is set for its project.</source>
        <translation>%1 在此计算机上没有工作副本：此计算机上没有为其项目设置工作文件夹。</translation>
    </message>
    <message>
        <source>The working copy of %1 is not there: %2 does not exist.</source>
        <translation>%1 的工作副本不存在：%2 不存在。</translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation>%1（版本 %2）</translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation>无法读取 %1：%2。</translation>
    </message>
    <message>
        <source>The difference tool %1 could not be started.</source>
        <translation>无法启动差异工具 %1。</translation>
    </message>
</context>
<context>
    <name>SourceSafeExplorerCommand</name>
    <message>
        <source>&apos;%1&apos; could not be started.</source>
        <translation>无法启动“%1”。</translation>
    </message>
    <message>
        <source>SourceSafe Explorer cannot be started: %1</source>
        <translation>无法启动 SourceSafe 资源管理器：%1</translation>
    </message>
    <message>
        <source>Before you can use this feature for the first time, 
you must specify the location of the VSS executable.</source>
        <translation>首次使用此功能之前，
必须指定 VSS 可执行文件的位置。</translation>
    </message>
    <message>
        <source>Locate VSS Executable</source>
        <translation>查找 VSS 可执行文件</translation>
    </message>
    <message>
        <source>Visual SourceSafe (ssexp.exe);;All files (*)</source>
        <translation>Visual SourceSafe (ssexp.exe);;所有文件 (*)</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>The file &quot;%1&quot; could not be written: %2.</source>
        <translation>无法写入文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Text Files (*.txt *.csv)</source>
        <translation>文本文件 (*.txt *.csv)</translation>
    </message>
    <message>
        <source>Xml Files (*.xml)</source>
        <translation>XML 文件 (*.xml)</translation>
    </message>
    <message>
        <source>Csv Files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Json Files (*.json)</source>
        <translation>JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>Html Files (*.html)</source>
        <translation>HTML 文件 (*.html)</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>The user guide cannot be found: it is installed as %1 beside the programs, and that file is missing.</source>
        <translation>找不到用户指南：它应作为 %1 安装在程序旁边，但该文件缺失。</translation>
    </message>
    <message>
        <source>The user guide could not be opened: no program to show %1 was found.</source>
        <translation>无法打开用户指南：找不到可以显示 %1 的程序。</translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 不是普通文件</translation>
    </message>
    <message>
        <source>%1 is larger than any settings file (%2 bytes)</source>
        <translation>%1 大于任何设置文件（%2 字节）</translation>
    </message>
</context>
</TS>
