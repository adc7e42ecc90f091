# What `cmake --install` puts where: the programs, their data files, and the
# files that fit the window program into a Linux desktop (menu, icon, software centre).
include(GNUInstallDirs)

# FindProgramFolder looks for the data in ../share/quillary beside the
# executable, so these two places are fixed relative to the prefix rather than
# taken from CMAKE_INSTALL_BINDIR / CMAKE_INSTALL_DATADIR, which may be moved.
set(QUILLARY_INSTALL_BINDIR bin)
set(QUILLARY_INSTALL_DATADIR share/quillary)

# The AppStream component id; the metainfo file is named after it.
set(QUILLARY_APPSTREAM_ID example.quillary.Quillary)
# PNG sizes rendered from data/icons/quillary.svg (committed, so no build needs a
# renderer): for s in 16 32 48 64 128 256; do
#   rsvg-convert -w $s -h $s quillary.svg -o quillary-$s.png; done
set(QUILLARY_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS quillary-cli RUNTIME DESTINATION ${QUILLARY_INSTALL_BINDIR})
if(TARGET quillary)
  install(TARGETS quillary RUNTIME DESTINATION ${QUILLARY_INSTALL_BINDIR})
endif()

# The same files the build tree copies beside the programs (xqv.dat, the
# stop-word lists, the help text), globbed by the top CMakeLists.txt.
install(FILES ${QUILLARY_DATA_FILES} DESTINATION ${QUILLARY_INSTALL_DATADIR})

install(FILES docs/quillary-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Desktop integration only matters where the window program is installed.
if(TARGET quillary)
  install(FILES data/quillary.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES data/${QUILLARY_APPSTREAM_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES data/icons/quillary.svg DESTINATION ${icons}/scalable/apps)
  foreach(size ${QUILLARY_ICON_SIZES})
    install(FILES data/icons/quillary-${size}.png DESTINATION ${icons}/${size}x${size}/apps
            RENAME quillary.png)
  endforeach()
endif()

# The everyday test run also proves that an installed tree works on its own.
if(QUILLARY_TESTS)
  add_test(NAME install_layout
           COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
endif()
