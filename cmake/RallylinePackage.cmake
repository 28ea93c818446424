# The Debian package: `cpack` in a Release build directory (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rallyline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${RALLYLINE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "live ATP and WTA tennis scores in the system tray")
set(CPACK_PACKAGE_INSTALL_DIRECTORY rallyline)
set(CPACK_STRIP_FILES ON)
# The installed tree's directories must not depend on the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RALLYLINE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RALLYLINE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Follows professional tennis (ATP and WTA) from the system tray: the headline\n\
match as a small score grid in the tray, a popover with live, upcoming and past\n\
matches grouped by tournament, and desktop notifications for followed players.\n\
It also prints the matches for scripts and status bars (waybar, polybar).\n\
rallyline-demo plays simulated matches with no network needed.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What no library link shows: the QML modules the popover and settings import (Fusion and the
# controls' implementation come with qml6-module-qtquick-controls), the SVG plugins behind the
# icons, and the font that draws the players' flags.
# The SVG plugins are in libqt6svg6 on Debian 12 and in qt6-svg-plugins from Debian 13 on: the
# package that holds the icon engine on the building system is the one to depend on.
set(rallyline_svg_package libqt6svg6)
execute_process(COMMAND dpkg-query -S "*/qt6/plugins/iconengines/libqsvgicon.so"
    OUTPUT_VARIABLE rallyline_svg_owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(rallyline_svg_owner MATCHES "^([a-z0-9.+-]+)(:[a-z0-9]+)?: ")
    set(rallyline_svg_package ${CMAKE_MATCH_1})
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, \
qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, \
${rallyline_svg_package}, fonts-noto-color-emoji")
# Without a Secret Service the API key and relay token are simply not kept.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | keepassxc")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)
