<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AnnotateCommand</name>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Annotation</name>
    <message>
        <source>Version %1 of %2 is a binary file: it has no lines to annotate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be rebuilt (%3), so version %4 cannot be annotated.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AnnotationModel</name>
    <message>
        <source>Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CAnnotateDlg</name>
    <message>
        <source>Annotate &amp;Before This Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annotate %1 (version %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no comment)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 by %2, %3: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2 cannot be annotated: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiffToolDlg</name>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The difference tool &quot;%1&quot; cannot be found: there is no program at that path, and none of that name on PATH.

Show Differences asks for the tool again until it names a program that can start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diff Tools (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDiffViewerDlg</name>
    <message>
        <source>Binary files differ: %1 bytes and %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The files are the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 changes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Previous Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next Change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CEditQueryDlg</name>
    <message>
        <source>&quot;%1&quot; is not a date.

Type a date such as %2 or %3, or choose one from the calendar.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuillmarkDlg</name>
    <message>
        <source> (for VSS %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The query could not be saved in &quot;%1&quot;: %2. It applies until Quillmark is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved in &quot;%1&quot;: %2. The file keeps the settings it had before.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ComponentCheck</name>
    <message>
        <source>This version of Quillmark requires Visual SourceSafe %1 to run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quillmark requires the Visual SourceSafe component &apos;ssapi.dll&apos; which does not appear to be registered.

Click &apos;Yes&apos; to navigate to this component and have Quillmark register it for you, 
 or &apos;No&apos; to quit Quillmark and register it manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate VSS Component</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyFilesCommand</name>
    <message>
        <source>Copying the matching files...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the folder to which you want to copy the matching files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you want to retain the folder structure of the matching files?

Selecting &apos;No&apos; will flatten the folder structure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountLine</name>
    <message>
        <source>%1 versions found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> by the previous query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (Stopped)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseSelection</name>
    <message>
        <source>Western European (cp1252)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Central European (cp1250)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyrillic (cp1251)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos; from the list of databases?

The database itself is not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Code page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos;
could not be found or could not be opened.

The previously open database has been restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SourceSafe databases (srcsafe.ini);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please ensure that the user name and password are correct and 
that the named user has the correct access rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to Open Vss Database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a folder: name the srcsafe.ini file of a SourceSafe database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read: you have no permission to read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &apos;%1&apos;
could not be opened as a SourceSafe database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese (cp932)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simplified Chinese (cp936)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korean (cp949)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traditional Chinese (cp950)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseWarnings</name>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is missing: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, is damaged: they show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file names.dat, which keeps the long names of files and projects, holds none: files and projects named in it show the shortened names that SourceSafe keeps beside the long ones.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of users (the file um.dat) is damaged: a user whose entry cannot be read cannot log in, and the other users are listed as far as they can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The SourceSafe database &apos;%1&apos; is open, but part of it is missing or damaged.

%2

Point at the line under the results list to read this again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatePicker</name>
    <message>
        <source>Not a date: type one such as %1 or %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the &amp;built-in viewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> &quot;%1&quot; &quot;%2&quot;  (including the double quotes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eg. for WinDiff:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Difference Tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all files last modified
all versions of files modified
all file modifications with labels containing
all file modifications with comments containing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Regular Expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anyone
Me
Another Coder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aft&amp;er</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label
Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Active Query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;User Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Se&amp;lect project to report on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Query recursively on project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active query:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Files matching query:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files Found:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Diff Config...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Results &gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore deleted files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExplorerLaunch</name>
    <message>
        <source>&apos;%1&apos; is a Windows program, and wine, which would run it, is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a program that can be started on this computer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileFailure</name>
    <message>
        <source>a symbolic link is in the way, and is not followed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FolderCopy</name>
    <message>
        <source>1 row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: the file or project name is not one this computer can use as a file name (&quot;..&quot;, &quot;.&quot;, an empty name, or a name holding &quot;/&quot;, &quot;\&quot; or a NUL character).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: the file is deleted, so it has no version to fetch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: the version could not be fetched from SourceSafe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: the file could not be written to the folder (%2&quot;%3&quot;: %4).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the first, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: a symbolic link stands where the file or one of its folders would go; it is not followed, so that nothing outside the folder is written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not copied: the copy was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copied over a file of the same name that another row had copied before, which is lost from the folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 copied under a shorter name: the file or project name is longer than the folder&apos;s file system takes, so its start is kept, with a mark and its extension.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 copied.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LabelSearch</name>
    <message>
        <source>The label &apos;%1&apos; could not be found in the selected project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither the label &apos;%1&apos; nor the label &apos;%2&apos; could be found in the selected project</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for label &apos;%1&apos; in project &apos;%2&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuTables</name>
    <message>
        <source>Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run &amp;Visual SourceSafe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Select All	Ctrl+A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy Text to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Tab Delimetered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Formatted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Text to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Html</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;Files to Folder...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Differences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Annotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel	Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Text to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T&amp;ext to File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Files to Folder...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProjectTree</name>
    <message>
        <source>%1 (damaged entry: listed below itself)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(damaged entry: more projects than the tree can hold)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database lists this project inside itself; the tree does not enter it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database lists its projects under more paths than the tree can hold; only part of its tree is shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QuerySummary</name>
    <message>
        <source>the date of label &apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all files last modified by </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all versions of files modified by </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all file modifications labelled with &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find all file modifications with comments containing &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>anyone </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>me </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in the last %1 days.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>after (and including) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>before (and excluding) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and before (and excluding) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>at any time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportHost</name>
    <message>
        <source>Unable to open SourceSafe database</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportRun</name>
    <message>
        <source>Reporting on project &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultRows</name>
    <message>
        <source>Files Found: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsList</name>
    <message>
        <source>Run &amp;Visual SourceSafe (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Differences with local version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Annotate Version %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsModel</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Label</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFileSync</name>
    <message>
        <source>the file cannot be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file cannot be written (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not a settings file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>Quillmark could not read its settings: %1.

It starts with the default settings, and changes to them are not kept after it closes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some settings in &quot;%1&quot; are longer than %2 characters and were not read: %3.

Their defaults are used instead.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShowDifferencesCommand</name>
    <message>
        <source>%1 is deleted: it has no version to compare.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be written to %3: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1 of %2 could not be fetched from SourceSafe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no working copy on this computer: no working folder on this computer is set for its project.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The working copy of %1 is not there: %2 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (version %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be read: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The difference tool %1 could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SourceSafeExplorerCommand</name>
    <message>
        <source>&apos;%1&apos; could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SourceSafe Explorer cannot be started: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before you can use this feature for the first time, 
you must specify the location of the VSS executable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locate VSS Executable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visual SourceSafe (ssexp.exe);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>The file &quot;%1&quot; could not be written: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text Files (*.txt *.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Xml Files (*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Csv Files (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Json Files (*.json)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Html Files (*.html)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>The user guide cannot be found: it is installed as %1 beside the programs, and that file is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user guide could not be opened: no program to show %1 was found.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UserSettings</name>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is larger than any settings file (%2 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
