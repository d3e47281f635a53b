# The UI's three shipped fonts, found on the build machine and installed with the game.
find_file(CLACKRUN_FONT_DISPLAY_FILE CherryBomb-Regular.otf PATHS /usr/share/fonts PATH_SUFFIXES opentype/cherrybomb truetype/cherrybomb NO_DEFAULT_PATH)
find_file(CLACKRUN_FONT_SMALL_FILE Quicksand-Bold.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/quicksand opentype/quicksand NO_DEFAULT_PATH)
find_file(CLACKRUN_FONT_EMOJI_FILE NotoColorEmoji.ttf PATHS /usr/share/fonts PATH_SUFFIXES truetype/noto opentype/noto NO_DEFAULT_PATH)
foreach(font DISPLAY SMALL EMOJI)
    if(NOT CLACKRUN_FONT_${font}_FILE)
        message(FATAL_ERROR "UI font ${font} not found under /usr/share/fonts: install fonts-cherrybomb, fonts-quicksand and fonts-noto-color-emoji")
    endif()
endforeach()
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/Font.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    CLACKRUN_FONT_DISPLAY="${CLACKRUN_FONT_DISPLAY_FILE}"
    CLACKRUN_FONT_SMALL="${CLACKRUN_FONT_SMALL_FILE}"
    CLACKRUN_FONT_EMOJI="${CLACKRUN_FONT_EMOJI_FILE}")
install(FILES ${CLACKRUN_FONT_DISPLAY_FILE} ${CLACKRUN_FONT_SMALL_FILE} ${CLACKRUN_FONT_EMOJI_FILE}
    DESTINATION share/clackrun/fonts)
