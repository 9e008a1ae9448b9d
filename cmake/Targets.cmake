# The kinds of target in this tree. Sources are found by folder, so a new file needs no entry.

# The components' folder beside the program's, as in the package: the architecture's own library folder, where Debian
# keeps a program's private libraries and no ldconfig looks. (CPack adds ldconfig calls to the package's scripts for a
# library one folder under /usr/lib; these are loaded by path and need none.)
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(QUORVANTA_PLUGIN_PATH lib/${CMAKE_LIBRARY_ARCHITECTURE}/quorvanta)
else()
    set(QUORVANTA_PLUGIN_PATH lib/quorvanta)
endif()
set(QUORVANTA_PLUGIN_FOLDER ${PROJECT_BINARY_DIR}/${QUORVANTA_PLUGIN_PATH})
add_custom_target(plugins)

set(QUORVANTA_COMMON_HEADERS
    <algorithm> <array> <chrono> <coroutine> <deque> <functional> <memory> <optional> <stop_token> <variant> <vector>
    <QDateTime> <QDebug> <QDir> <QHash> <QList> <QMap> <QObject> <QPointer> <QProperty> <QRegularExpression> <QSet>
    <QString> <QTimer> <QUrl> <boost/describe.hpp>)
set(QUORVANTA_WIDGET_HEADERS ${QUORVANTA_COMMON_HEADERS} <QApplication> <QKeyEvent> <QPainter> <QPainterPath> <QWidget>)

# Adds every folder directly under `parent` that has a CMakeLists.txt.
function(quorvanta_add_folders parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

# quorvanta_library(<name> [WIDGETS] [USES <public dependencies>] [LINKS <private ones>] [PRECOMPILE <headers>])
# A static library of the current folder's sources, main.cpp apart.
function(quorvanta_library name)
    cmake_parse_arguments(ARG "WIDGETS" "" "USES;LINKS;PRECOMPILE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
    # Without this, moc does not look at a header that is added to a tree that has been built before.
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
    target_include_directories(${name} PUBLIC ${parent})
    target_link_libraries(${name} PUBLIC ${ARG_USES} PRIVATE ${ARG_LINKS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        target_precompile_headers(${name} PRIVATE ${QUORVANTA_WIDGET_HEADERS} ${ARG_PRECOMPILE})
    else()
        target_precompile_headers(${name} PRIVATE ${QUORVANTA_COMMON_HEADERS} ${ARG_PRECOMPILE})
    endif()
endfunction()

# quorvanta_plugin(<name> LINKS <libraries>)
# A heavy engine that Platform/Plugin.h loads on first use. It sees our headers but links none of our libraries.
function(quorvanta_plugin name)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    add_library(${name}Plugin MODULE ${sources})
    set_target_properties(${name}Plugin PROPERTIES
                          PREFIX "" OUTPUT_NAME ${name} LIBRARY_OUTPUT_DIRECTORY ${QUORVANTA_PLUGIN_FOLDER})
    target_include_directories(${name}Plugin PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/main)
    target_link_libraries(${name}Plugin PRIVATE Qt6::Core ${ARG_LINKS})
    # One that calls no C function itself would otherwise lose libc to --as-needed, and a library should name it.
    target_link_options(${name}Plugin PRIVATE LINKER:--push-state,--no-as-needed -lc LINKER:--pop-state)
    add_dependencies(plugins ${name}Plugin)
    install(TARGETS ${name}Plugin LIBRARY DESTINATION ${QUORVANTA_PLUGIN_PATH})
endfunction()
