# The art made at build time from res/art (included by res/CMakeLists.txt):
# the sprite sheets, lone pictures and bitmap fonts that tools/sheetgen renders
# from the SVG sources, and the sounds that sounds.sh synthesises, all into the
# build's resource folder. What is made is read from art.json, so a sheet,
# picture, font or sound added there is built without touching this file.
# Every output depends on every source (they share the palette and the parts),
# which is cheap: the whole set renders in a few seconds.
set(art_dir ${CMAKE_CURRENT_SOURCE_DIR}/art)
file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${art_dir}/*.svg)
list(APPEND art_sources ${art_dir}/art.json ${art_dir}/palette.json)
file(READ ${art_dir}/art.json art_json)

find_file(WORDLINK_NUMBER_FONT LeagueSpartan-Bold.otf
          PATHS /usr/share/fonts/opentype/league-spartan /usr/share/fonts/truetype/league-spartan
          DOC "the font the bitmap fonts' metrics come from (fonts-league-spartan)")
if(NOT WORDLINK_NUMBER_FONT)
  message(FATAL_ERROR "LeagueSpartan-Bold.otf not found: run scripts/deps.sh (fonts-league-spartan)")
endif()

set(art_outputs)
set(art_contacts)
set(contact_dir ${CMAKE_BINARY_DIR}/art-contact)

string(JSON sheet_count LENGTH "${art_json}" sheets)
math(EXPR last "${sheet_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${art_json}" sheets ${i} name)
  string(JSON folder GET "${art_json}" sheets ${i} folder)
  set(base ${WORDLINK_RES_OUT}/${folder}/${name})
  add_custom_command(OUTPUT ${base}.png ${base}.plist
    COMMAND $<TARGET_FILE:sheetgen> sheet ${art_dir} ${name} ${WORDLINK_RES_OUT}
    DEPENDS sheetgen ${art_sources}
    COMMENT "Drawing the sprite sheet ${folder}/${name}" VERBATIM)
  list(APPEND art_outputs ${base}.png ${base}.plist)
  # The review copy: every frame on a checked backdrop, with its name and size.
  add_custom_command(OUTPUT ${contact_dir}/${name}.png
    COMMAND $<TARGET_FILE:sheetgen> sheet ${art_dir} ${name} ${contact_dir}/out --contact ${contact_dir}/${name}.png
    DEPENDS sheetgen ${art_sources} VERBATIM)
  list(APPEND art_contacts ${contact_dir}/${name}.png)
endforeach()

string(JSON picture_count LENGTH "${art_json}" pictures)
math(EXPR last "${picture_count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${art_json}" pictures ${i} file)
  add_custom_command(OUTPUT ${WORDLINK_RES_OUT}/${file}
    COMMAND $<TARGET_FILE:sheetgen> picture ${art_dir} ${file} ${WORDLINK_RES_OUT}
    DEPENDS sheetgen ${art_sources}
    COMMENT "Drawing ${file}" VERBATIM)
  list(APPEND art_outputs ${WORDLINK_RES_OUT}/${file})
endforeach()

string(JSON font_count LENGTH "${art_json}" fonts)
math(EXPR last "${font_count} - 1")
foreach(i RANGE ${last})
  string(JSON file GET "${art_json}" fonts ${i} file)
  string(REGEX REPLACE "\\.fnt$" ".png" page ${file})
  add_custom_command(OUTPUT ${WORDLINK_RES_OUT}/${file} ${WORDLINK_RES_OUT}/${page}
    COMMAND $<TARGET_FILE:sheetgen> font ${art_dir} ${file} ${WORDLINK_RES_OUT} --ttf ${WORDLINK_NUMBER_FONT}
    DEPENDS sheetgen ${art_sources} ${WORDLINK_NUMBER_FONT}
    COMMENT "Drawing the bitmap font ${file}" VERBATIM)
  list(APPEND art_outputs ${WORDLINK_RES_OUT}/${file} ${WORDLINK_RES_OUT}/${page})
endforeach()

string(JSON sound_count LENGTH "${art_json}" sounds)
math(EXPR last "${sound_count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${art_json}" sounds ${i} name)
  string(JSON file GET "${art_json}" sounds ${i} file)
  add_custom_command(OUTPUT ${WORDLINK_RES_OUT}/${file}
    COMMAND ${art_dir}/sounds.sh ${name} ${WORDLINK_RES_OUT}/${file} $<TARGET_FILE:sheetgen>
    DEPENDS ${art_dir}/sounds.sh sheetgen
    COMMENT "Synthesising ${file}" VERBATIM)
  list(APPEND art_outputs ${WORDLINK_RES_OUT}/${file})
endforeach()

add_custom_target(art_contact DEPENDS ${art_contacts})
