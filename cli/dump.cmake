# quillmark-dump: the logic in a library that tests run in-process, and a tiny main.
qm_add_library(qm_dump QT
    SOURCES
        DumpCommand.cpp DumpCommand.h
    PUBLIC_LIBS qm_sourcesafe Qt6::Core)

add_executable(quillmark-dump QuillmarkDump.cpp)
target_link_libraries(quillmark-dump PRIVATE qm_dump Qt6::Core)
qm_target_warnings(quillmark-dump)
