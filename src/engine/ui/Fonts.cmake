# The UI's three shipped fonts, found on the build machine and installed with the game, each with its licence.
find_file(CLACKRUN_FONT_DISPLAY_FILE CherryBomb-Regular.otf PATHS /usr/share/fonts PATH_SUFFIXES opentype/cherrybomb truetype/cherrybomb NO_DEFAULT_PATH)
find_file(CLACKRUN_FONT_SMALL_FILE Quicksand-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/quicksand opentype/quicksand NO_DEFAULT_PATH)
find_file(CLACKRUN_FONT_EMOJI_FILE NotoColorEmoji.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/noto opentype/noto NO_DEFAULT_PATH)
set(CLACKRUN_FONT_DISPLAY_PACKAGE fonts-cherrybomb)
set(CLACKRUN_FONT_SMALL_PACKAGE fonts-quicksand)
set(CLACKRUN_FONT_EMOJI_PACKAGE fonts-noto-color-emoji)
foreach(font DISPLAY SMALL EMOJI)
    if(NOT CLACKRUN_FONT_${font}_FILE)
        message(FATAL_ERROR "UI font ${font} not found under /usr/share/fonts: install ${CLACKRUN_FONT_${font}_PACKAGE}")
    endif()
    # The package's copyright file holds the font's licence in full.
    set(licence /usr/share/doc/${CLACKRUN_FONT_${font}_PACKAGE}/copyright)
    if(NOT EXISTS ${licence})
        message(FATAL_ERROR "UI font ${font}: no licence at ${licence}")
    endif()
    get_filename_component(stem ${CLACKRUN_FONT_${font}_FILE} NAME_WE)
    install(FILES ${CLACKRUN_FONT_${font}_FILE} DESTINATION share/clackrun/fonts)
    install(FILES ${licence} DESTINATION share/clackrun/fonts RENAME ${stem}.licence)
endforeach()
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/Font.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    CLACKRUN_FONT_DISPLAY="${CLACKRUN_FONT_DISPLAY_FILE}"
    CLACKRUN_FONT_SMALL="${CLACKRUN_FONT_SMALL_FILE}"
    CLACKRUN_FONT_EMOJI="${CLACKRUN_FONT_EMOJI_FILE}")
