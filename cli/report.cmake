# quillmark-report: the command and its host in a library that tests run in-process, and a tiny main.
qm_add_library(qm_report_command QT
    SOURCES
        ReportCommand.cpp ReportCommand.h
        ReportCommandHost.cpp ReportCommandHost.h
    PUBLIC_LIBS qm_report qm_results qm_query qm_sourcesafe Qt6::Core)

add_executable(quillmark-report QuillmarkReport.cpp)
target_link_libraries(quillmark-report PRIVATE qm_report_command Qt6::Core)
qm_target_warnings(quillmark-report)
