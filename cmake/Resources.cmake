# Builds files of resources/ into the program.

# quorvanta_resources(<target> <folder>)
# Makes resources/<folder>/x readable as :/<folder>/x.
function(quorvanta_resources target folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/${folder}/*)
    qt_add_resources(${target} ${folder} PREFIX / BASE ${PROJECT_SOURCE_DIR}/resources FILES ${files})
endfunction()

# quorvanta_glyphs(<target>)
# Makes the picture of each row of resources/glyphs/table.txt readable as :/glyphs/<name>.svg.
function(quorvanta_glyphs target)
    find_path(BOOTSTRAP_ICONS_FOLDER bootstrap-fill.svg PATHS /usr/share/bootstrap-icons/svg REQUIRED)
    set(own ${PROJECT_SOURCE_DIR}/resources/glyphs)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${own}/table.txt)
    file(STRINGS ${own}/table.txt rows REGEX "^[^#]")
    foreach(row IN LISTS rows)
        separate_arguments(row UNIX_COMMAND "${row}")
        list(POP_FRONT row name picture)
        set(source ${own}/${picture}.svg)
        if(NOT EXISTS ${source})
            set(source ${BOOTSTRAP_ICONS_FOLDER}/${picture}.svg)
        endif()
        configure_file(${source} glyphs/${name}.svg COPYONLY)
        list(APPEND files ${CMAKE_CURRENT_BINARY_DIR}/glyphs/${name}.svg)
    endforeach()
    qt_add_resources(${target} glyphs PREFIX / BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${files})
endfunction()
