# What is installed beside the program, and the Debian package made of it (`./dev package`).

include(GNUInstallDirs)

# The package is made of what the program needs, built on purpose, not of everything a build leaves.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
install(FILES ${desktop}/quorvanta.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# AppStream wants the screenshots as https addresses; without one it gets none rather than a broken picture.
set(QUORVANTA_SCREENSHOTS_URL "" CACHE STRING "An https folder where the pictures of docs/images are published")
file(READ ${desktop}/quorvanta.metainfo.xml metainfo)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${desktop}/quorvanta.metainfo.xml)
if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
    message(FATAL_ERROR "quorvanta.metainfo.xml has no release ${PROJECT_VERSION}: add it, with its date")
endif()
if(QUORVANTA_SCREENSHOTS_URL)
    if(NOT QUORVANTA_SCREENSHOTS_URL MATCHES "^https://[^ <>&\"]+[^/]$")
        message(FATAL_ERROR "QUORVANTA_SCREENSHOTS_URL should be an https address without a final /")
    endif()
    string(REPLACE "@QUORVANTA_SCREENSHOTS_URL@" "${QUORVANTA_SCREENSHOTS_URL}" metainfo "${metainfo}")
else()
    string(REGEX REPLACE "\n  <!-- Published pictures.*<!-- end of screenshots -->" "" metainfo "${metainfo}")
endif()
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/quorvanta.metainfo.xml CONTENT "${metainfo}" @ONLY)
# Named after the component, as software centres look for it.
install(FILES ${PROJECT_BINARY_DIR}/quorvanta.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME com.morvik.quorvanta.metainfo.xml)
install(FILES ${desktop}/quorvanta.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The icon at the sizes that desktops look for before they scale the drawing.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 16 22 24 32 48 64 128 256 512)
    set(folder ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps)
    add_custom_command(OUTPUT ${folder}/quorvanta.png
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${folder}/quorvanta.png ${desktop}/quorvanta.svg
                       DEPENDS ${desktop}/quorvanta.svg VERBATIM)
    list(APPEND icons ${folder}/quorvanta.png)
    install(FILES ${folder}/quorvanta.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(icons DEPENDS ${icons})

# Debian keeps a package's notes compressed, and without a time stamp so that two builds give the same file.
set(QUORVANTA_MAINTAINER "Quorvanta developers <developers@quorvanta.invalid>" CACHE STRING "The package's maintainer")
set(notes ${PROJECT_SOURCE_DIR}/resources/package)
set(doc ${PROJECT_BINARY_DIR}/doc)
configure_file(${notes}/changelog.in ${doc}/changelog @ONLY)
execute_process(COMMAND gzip -9nc INPUT_FILE ${doc}/changelog OUTPUT_FILE ${doc}/changelog.gz COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${doc}/changelog.gz ${notes}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvanta)
# What lintian says of the package that is not so, each with its reason.
install(FILES ${notes}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorvanta)
execute_process(COMMAND gzip -9nc INPUT_FILE ${notes}/quorvanta.1 OUTPUT_FILE ${doc}/quorvanta.1.gz COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${notes}/quorvanta.1)
install(FILES ${doc}/quorvanta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What the program needs at run time that no link shows: the sections of packages.txt that say so.
file(STRINGS ${PROJECT_SOURCE_DIR}/packages.txt lines)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packages.txt)
set(runTime OFF)
foreach(line IN LISTS lines)
    if(line MATCHES "^# (.*)")
        set(runTime OFF)
        if(CMAKE_MATCH_1 MATCHES "^(Used at run time|Fonts)$")
            set(runTime ON)
        endif()
    elseif(runTime)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(STRIP "${line}" line)
        if(line)
            list(APPEND runTimePackages ${line})
        endif()
    endif()
endforeach()
list(JOIN runTimePackages ", " runTimePackages)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvanta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVANTA_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live interview help and AI chat for job seekers")
set(CPACK_PACKAGE_DESCRIPTION "\
During an interview Quorvanta hears both sides of the meeting, shows the
transcript, and streams suggested answers into a floating teleprompter.
Around that are an AI chat that can read the folders you allow, a document
viewer, recordings, jobs, resumes, study cards and stories, in Chinese and
English. It is the client of the Quorvanta service.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS ${runTimePackages})
# The viewer has LibreOffice draw an office file's pages, headless: Writer for documents, Calc for spreadsheets and
# Impress for presentations. Without them it shows the file's text and says why there are no pages, so they are
# suggested: Debian's policy keeps Recommends for what is found with a package in all but unusual installations, and
# Suggests for what enhances it while installing it alone is perfectly reasonable. The variants without a window are
# all that the viewer runs; those with one serve as well.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer-nogui | libreoffice-writer, \
libreoffice-calc-nogui | libreoffice-calc, libreoffice-impress-nogui | libreoffice-impress")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
