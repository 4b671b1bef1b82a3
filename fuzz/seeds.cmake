# Seed corpora, made at build time from the real files: the generated .CHR
# fonts and "images" file, the project's scenario scripts, Debian's
# console fonts (decompressed), terminal input (terminal_seeds.sh) and
# terminal output (terminal_screen_seeds.sh).
# Nothing of them is kept in the repository.
set(LUMORA_FUZZ_SEEDS ${CMAKE_BINARY_DIR}/fuzz/seeds)

file(GLOB_RECURSE seed_scripts CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tests/*.script ${CMAKE_SOURCE_DIR}/examples/*.script)
file(GLOB seed_psf_fonts
  /usr/share/consolefonts/Uni2-*.psf.gz /usr/share/consolefonts/default8x*.psf.gz
  /usr/share/consolefonts/Lat15-Fixed*.psf.gz /usr/share/consolefonts/Lat2-Terminus1[46].psf.gz)

set(chr_seeds)
foreach(name GOTH TRIP LITT SANS SCRI)
  list(APPEND chr_seeds ${LUMORA_DATA_DIR}/${name}.CHR)
endforeach()

set(seed_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${LUMORA_FUZZ_SEEDS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${LUMORA_FUZZ_SEEDS}/chr_font ${LUMORA_FUZZ_SEEDS}/images
          ${LUMORA_FUZZ_SEEDS}/script ${LUMORA_FUZZ_SEEDS}/psf ${LUMORA_FUZZ_SEEDS}/picture
          ${LUMORA_FUZZ_SEEDS}/dos_path ${LUMORA_FUZZ_SEEDS}/stream
          ${LUMORA_FUZZ_SEEDS}/help_source ${LUMORA_FUZZ_SEEDS}/help_file
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/terminal_screen_seeds.sh ${LUMORA_FUZZ_SEEDS}/terminal_screen
  COMMAND ${CMAKE_COMMAND} -E copy ${chr_seeds} ${LUMORA_FUZZ_SEEDS}/chr_font
  COMMAND ${CMAKE_COMMAND} -E copy ${LUMORA_DATA_DIR}/images ${LUMORA_FUZZ_SEEDS}/images
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/terminal_seeds.sh ${LUMORA_FUZZ_SEEDS}/terminal_input
  COMMAND stream_seeds ${LUMORA_FUZZ_SEEDS}/stream
  COMMAND help_seeds ${LUMORA_FUZZ_SEEDS}/help_source ${LUMORA_FUZZ_SEEDS}/help_file)
# Scripts of the same name in different folders stay apart.
set(index 0)
foreach(script ${seed_scripts})
  get_filename_component(base ${script} NAME)
  list(APPEND seed_commands COMMAND ${CMAKE_COMMAND} -E copy ${script} ${LUMORA_FUZZ_SEEDS}/script/${index}-${base})
  math(EXPR index "${index} + 1")
endforeach()
foreach(font ${seed_psf_fonts})
  get_filename_component(base ${font} NAME_WE)
  list(APPEND seed_commands COMMAND sh -c "gzip -dc '${font}' > '${LUMORA_FUZZ_SEEDS}/psf/${base}.psf'")
endforeach()

# Pictures of the reference's kinds, each with a text typed against it.
set(picture_seeds
  "(###) ###-####|5551234567" "{#[#]}/{#[#]}/{##[##]}|12/25/1993" "#[#][#]*{.###}|1.234.567"
  "&*?|jOHN" "Yes,No|ye" "*3{#-}|1-2-3-" "[(###) ]###-####|555-1234" "*[#]*[#]|1234567890"
  "{##,##:##}[ {am,pm}]|12:30 p" "!!!-*#|abc-42")
set(index 0)
foreach(seed ${picture_seeds})
  string(FIND "${seed}" "|" bar)
  string(SUBSTRING "${seed}" 0 ${bar} seed_picture)
  math(EXPR after "${bar} + 1")
  string(SUBSTRING "${seed}" ${after} -1 seed_text)
  list(APPEND seed_commands COMMAND sh -c "printf '%s\\n%s' '${seed_picture}' '${seed_text}' > '${LUMORA_FUZZ_SEEDS}/picture/${index}'")
  math(EXPR index "${index} + 1")
endforeach()

# DOS paths of the kinds programs use, each with a name to match, written
# at configure time (backslashes do not survive a build command).
set(dos_path_seeds ${CMAKE_BINARY_DIR}/fuzz/dos_path_seeds)
set(index 0)
foreach(seed "C:\\GAMES\\TETRIS.EXE\nTETRIS.EXE" "sub\\*.TXT\nfile.txt" "..\\..\\x.\nREADME"
             "c:/a//b/./c/..\nA.B.C" "D:\\*.*\n.profile" "\\\n*a*a*b?")
  file(WRITE ${dos_path_seeds}/${index} "${seed}")
  math(EXPR index "${index} + 1")
endforeach()
list(APPEND seed_commands COMMAND ${CMAKE_COMMAND} -E copy_directory ${dos_path_seeds} ${LUMORA_FUZZ_SEEDS}/dos_path)

add_custom_command(
  OUTPUT ${LUMORA_FUZZ_SEEDS}/stamp
  ${seed_commands}
  COMMAND ${CMAKE_COMMAND} -E touch ${LUMORA_FUZZ_SEEDS}/stamp
  DEPENDS stream_seeds help_seeds ${CMAKE_CURRENT_LIST_DIR}/terminal_seeds.sh ${CMAKE_CURRENT_LIST_DIR}/terminal_screen_seeds.sh
          ${chr_seeds} ${LUMORA_DATA_DIR}/images ${seed_scripts} ${seed_psf_fonts}
  COMMENT "Making the fuzz seed corpora from the generated files, scripts and console fonts"
  VERBATIM)
add_custom_target(fuzz_seeds ALL DEPENDS ${LUMORA_FUZZ_SEEDS}/stamp)
add_dependencies(fuzz_seeds chrfont_data images_data)
