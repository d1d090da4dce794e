# The dialog templates, the builder that makes widgets of them, and the window icon.
list(APPEND QM_RESOURCE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DialogBuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/DialogBuilder.h
    ${CMAKE_CURRENT_LIST_DIR}/DialogFont.cpp ${CMAKE_CURRENT_LIST_DIR}/DialogFont.h
    ${CMAKE_CURRENT_LIST_DIR}/DialogTemplate.h
    ${CMAKE_CURRENT_LIST_DIR}/MainDialogTable.cpp ${CMAKE_CURRENT_LIST_DIR}/MainDialogTable.h
    ${CMAKE_CURRENT_LIST_DIR}/QuillmarkIcon.cpp ${CMAKE_CURRENT_LIST_DIR}/QuillmarkIcon.h)
