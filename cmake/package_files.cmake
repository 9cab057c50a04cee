# Files the installation needs besides the programs and the data tree: the manual
# pages (gzip -n, so that equal pages give equal files), the Debian changelog and the
# AppStream metainfo. The version and the date of the newest release are read from
# cmake/package/changelog, which must name the project's version.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/package/changelog YORUTEMU_CHANGELOG)
list(GET YORUTEMU_CHANGELOG 0 changelog_head)
if(NOT changelog_head MATCHES "^yorutemu \\(([^)]+)\\) ")
    message(FATAL_ERROR "cmake/package/changelog: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "cmake/package/changelog: newest entry ${CMAKE_MATCH_1}, "
                        "project version ${PROJECT_VERSION}; add an entry")
endif()
# The first trailer line: " -- NAME <ADDRESS>  Day, DD Mon YYYY HH:MM:SS +ZZZZ".
foreach(line IN LISTS YORUTEMU_CHANGELOG)
    if(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9]+) ")
        set(YORUTEMU_MAINTAINER "${CMAKE_MATCH_1}")
        set(day "${CMAKE_MATCH_2}")
        set(month_name "${CMAKE_MATCH_3}")
        set(year "${CMAKE_MATCH_4}")
        break()
    endif()
endforeach()
if(NOT DEFINED YORUTEMU_MAINTAINER)
    message(FATAL_ERROR "cmake/package/changelog: no trailer line on the newest entry")
endif()
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND month_names "${month_name}" month)
if(month LESS 0)
    message(FATAL_ERROR "cmake/package/changelog: no month \"${month_name}\"")
endif()
math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
if(month LESS 10)
    set(month "0${month}")
endif()
if(day LESS 10)
    set(day "0${day}")
endif()
set(YORUTEMU_RELEASE_DATE "${year}-${month}-${day}")

# Where the screenshots of the metainfo are published: the repository's docs/ as a
# web address. The default lies under the reserved example.org name until the game
# has a public home; set it when configuring a build that is to be published.
set(YORUTEMU_SCREENSHOT_BASE_URL "https://yorutemu.example.org/docs" CACHE STRING
    "Web address of the repository's docs/ directory, for the AppStream screenshots")
configure_file(${CMAKE_CURRENT_LIST_DIR}/package/metainfo.xml.in
               ${CMAKE_BINARY_DIR}/install/${YORUTEMU_APPSTREAM_ID}.metainfo.xml @ONLY)

find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed)
# gzip_file(SOURCE OUTPUT): OUTPUT (ending in .gz) is SOURCE compressed.
function(gzip_file source output)
    string(REGEX REPLACE "\\.gz$" "" plain "${output}")
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
        COMMAND ${GZIP_PROGRAM} -9nf ${plain}
        DEPENDS ${source}
        VERBATIM)
endfunction()
foreach(page yorutemu yorutemu-autoplay)
    configure_file(${CMAKE_SOURCE_DIR}/docs/man/${page}.6.in
                   ${CMAKE_BINARY_DIR}/install/man-pages/${page}.6 @ONLY)
    gzip_file(${CMAKE_BINARY_DIR}/install/man-pages/${page}.6 ${CMAKE_BINARY_DIR}/man/${page}.6.gz)
    list(APPEND compressed ${CMAKE_BINARY_DIR}/man/${page}.6.gz)
endforeach()
gzip_file(${CMAKE_CURRENT_LIST_DIR}/package/changelog ${CMAKE_BINARY_DIR}/install/changelog.gz)
list(APPEND compressed ${CMAKE_BINARY_DIR}/install/changelog.gz)
add_custom_target(package_files ALL DEPENDS ${compressed})
