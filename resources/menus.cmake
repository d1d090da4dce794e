# The menus 139 and 140, their builder, and the row and sort-arrow images of the results list.
list(APPEND QM_RESOURCE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ListImages.cpp ${CMAKE_CURRENT_LIST_DIR}/ListImages.h
    ${CMAKE_CURRENT_LIST_DIR}/MenuBuilder.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuBuilder.h
    ${CMAKE_CURRENT_LIST_DIR}/MenuTables.cpp ${CMAKE_CURRENT_LIST_DIR}/MenuTables.h)
