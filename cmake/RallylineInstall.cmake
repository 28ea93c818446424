# Desktop, manual and shell integration beyond the programs themselves: metainfo, man pages,
# completions, raster icons and the Debian documentation files.
include(GNUInstallDirs)

set(rallyline_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(rallyline_generated ${PROJECT_BINARY_DIR}/packaging)

configure_file(${rallyline_packaging}/linux/local.rallyline.Rallyline.metainfo.xml.in
               ${rallyline_generated}/local.rallyline.Rallyline.metainfo.xml @ONLY)
install(FILES ${rallyline_generated}/local.rallyline.Rallyline.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian wants man pages and changelogs compressed, and without a timestamp so that two builds
# of one version give the same bytes.
set(rallyline_compressed)
function(rallyline_gzip source output)
    add_custom_command(OUTPUT ${output}
        COMMAND gzip -9nc ${source} > ${output}
        DEPENDS ${source} VERBATIM)
    list(APPEND rallyline_compressed ${output})
    set(rallyline_compressed ${rallyline_compressed} PARENT_SCOPE)
endfunction()

foreach(page rallyline rallyline-demo)
    configure_file(${rallyline_packaging}/man/${page}.1 ${rallyline_generated}/man/${page}.1 @ONLY)
    rallyline_gzip(${rallyline_generated}/man/${page}.1 ${rallyline_generated}/man/${page}.1.gz)
    install(FILES ${rallyline_generated}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

execute_process(COMMAND date -u -R -d "${RALLYLINE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE RALLYLINE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${rallyline_packaging}/debian/changelog.in ${rallyline_generated}/changelog @ONLY)
rallyline_gzip(${rallyline_generated}/changelog ${rallyline_generated}/changelog.gz)
install(FILES ${rallyline_generated}/changelog.gz ${rallyline_packaging}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rallyline)

# bash-completion loads a file by the command's name; zsh's #compdef line names both.
foreach(command rallyline rallyline-demo)
    install(FILES ${rallyline_packaging}/completions/rallyline.bash
            DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${command})
    install(FILES ${rallyline_packaging}/completions/rallyline.fish
            DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d
            RENAME ${command}.fish)
endforeach()
install(FILES ${rallyline_packaging}/completions/_rallyline
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

# Panels and menus that cannot draw SVG, or draw it badly at 16 px, take these.
set(rallyline_icon_sizes 16 22 24 32 48 64 128 256)
if(RALLYLINE_PACKAGE)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
else()
    find_program(RSVG_CONVERT rsvg-convert)
endif()
set(rallyline_icons)
if(RSVG_CONVERT)
    foreach(size IN LISTS rallyline_icon_sizes)
        set(png ${rallyline_generated}/icons/${size}/rallyline.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${rallyline_generated}/icons/${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
                    ${rallyline_packaging}/linux/rallyline.svg
            DEPENDS ${rallyline_packaging}/linux/rallyline.svg VERBATIM)
        list(APPEND rallyline_icons ${png})
        install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
endif()

add_custom_target(rallyline-packaging-files ALL
    DEPENDS ${rallyline_compressed} ${rallyline_icons})
