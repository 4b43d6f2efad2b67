# Precompiled headers (CALLWRIGHT_PCH): each header that many files include is
# parsed once per build instead of once per file. A target uses a header only
# when it compiles with the options the header was made with.

# callwright_add_test_pch(): the headers that every suite includes, compiled
# once for all of them (CALLWRIGHT_PCH): GoogleTest with the standard library,
# and that again with Qt Widgets for the suites on the window system. Called in
# the folder of the suites, so that the headers get the suites' own options.
function(callwright_add_test_pch)
    # Programs themselves, as the suites are: a header is only used with the
    # code model (position-independent executable or not) it was made with.
    set(source ${CMAKE_CURRENT_BINARY_DIR}/callwright_test_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    set(headers <gtest/gtest.h> <gmock/gmock.h>
        <algorithm> <chrono> <functional> <map> <memory> <optional> <string> <thread> <vector>)
    add_executable(callwright_test_pch ${source})
    target_link_libraries(callwright_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(callwright_test_pch PRIVATE ${headers})
    if(TARGET Qt6::Widgets)
        add_executable(callwright_qt_test_pch ${source})
        target_link_libraries(callwright_qt_test_pch PRIVATE GTest::gtest GTest::gmock Qt6::Widgets)
        target_precompile_headers(callwright_qt_test_pch PRIVATE ${headers}
            <QApplication> <QDir> <QFile> <QImage> <QKeyEvent> <QString> <QStringList>
            <QTimer> <QWidget>)
    endif()
    foreach(target callwright_test_pch callwright_qt_test_pch)
        if(TARGET ${target})
            set_target_properties(${target} PROPERTIES
                RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        endif()
    endforeach()
endfunction()

# callwright_qt_of(<out> <targets...>): what of Qt the targets link, directly
# or through the libraries they link: Widgets, Qt without Widgets (Core), or
# nothing (empty).
function(callwright_qt_of out)
    set(pending ${ARGN})
    set(seen)
    set(qt "")
    while(pending)
        list(POP_FRONT pending item)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(item STREQUAL "Qt6::Widgets")
            set(${out} Widgets PARENT_SCOPE)
            return()
        endif()
        if(item MATCHES "^Qt6::")
            set(qt Core)
        endif()
        if(NOT TARGET ${item} OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(links ${item} INTERFACE_LINK_LIBRARIES)
        if(links)
            list(APPEND pending ${links})
        endif()
    endwhile()
    set(${out} "${qt}" PARENT_SCOPE)
endfunction()

# callwright_precompile_qt_libraries(): the Qt headers that the libraries of
# the window system and the desk include, compiled once for all of them
# (CALLWRIGHT_PCH). Called at the end of the top folder, once they all exist.
function(callwright_precompile_qt_libraries)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/callwright_qt_pch.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The libraries' precompiled Qt headers are made with this.\n")
    add_library(callwright_qt_pch OBJECT ${source})
    target_link_libraries(callwright_qt_pch PRIVATE Qt6::Widgets)
    target_precompile_headers(callwright_qt_pch PRIVATE
        <QApplication> <QEvent> <QImage> <QObject> <QPainter> <QString> <QStringList>
        <QTimer> <QWidget>
        <algorithm> <cstdint> <functional> <map> <memory> <optional> <string> <vector>)
    get_directory_property(folders DIRECTORY ${PROJECT_SOURCE_DIR} SUBDIRECTORIES)
    list(FILTER folders INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/(platform|desk)(/|$)")
    while(folders)
        list(POP_FRONT folders folder)
        get_directory_property(subfolders DIRECTORY ${folder} SUBDIRECTORIES)
        list(APPEND folders ${subfolders})
        get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
        foreach(target ${targets})
            get_target_property(type ${target} TYPE)
            get_target_property(links ${target} LINK_LIBRARIES)
            if(NOT type STREQUAL "STATIC_LIBRARY" OR NOT links)
                continue()
            endif()
            callwright_qt_of(qt ${links})
            if(qt STREQUAL "Widgets")
                target_precompile_headers(${target} REUSE_FROM callwright_qt_pch)
            endif()
        endforeach()
    endwhile()
endfunction()

