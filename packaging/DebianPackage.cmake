# The Debian package, made by cpack -G DEB from the same install rules as `cmake --install`
# (tools/make-deb): no second description of the files to keep in step.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvana)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvana developers <korvana@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "file launcher with very large type and the keyboard")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories the package creates are 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://korvana.github.io/korvana/)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps finds the libraries; the rest is what the program runs or draws with: the MIME
# database by which GIO tells a file's type and so its application (libglib2.0-0 only
# recommends it), the faces it asks for, Qt's X11 platform plugin, which libqt6gui6 only
# recommends but without which no window opens, and SDL, which the game controllers load once
# the window is drawn (so no start pays for its libraries). GIO, loaded when a file is first
# opened, comes in libglib2.0-0 with the GLib the program links, which dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, shared-mime-info, fonts-ipafont-gothic, fonts-dejavu-core, libsdl2-2.0-0")
# On a Wayland session the toolkit runs natively with its wayland plugin, through XWayland
# without it; the desktop's thumbnailer service makes the previews of what no other program
# has shown yet.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, tumbler")
# cpack puts the summary above this as the synopsis line.
set(CPACK_PACKAGE_DESCRIPTION
"Korvana shows one folder in one window as a numbered list of up to 500
names, in type large enough to read from a sofa or with low vision, and is
driven from the keyboard. Enter plays, opens or runs the selected file with
the desktop's default application, or enters a folder.

A hundred folders are kept in slots, the first nine a key press away; moves
into sub-folders can be undone, files go to the trash after a confirmation,
and all settings are kept in one INI file.")

include(CPack)
