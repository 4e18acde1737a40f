# Sounds and music for data.pak, synthesised from the scores in this folder (see README.md).
#
#   sfx/<name>.score   -> data_stage/sounds/<name>.ogg        (one per SOUND_* id)
#   music/<name>.score -> data_stage/data/music/<name>.ogg
#
# soundgen (tools/soundgen) renders a score to WAV; oggenc (vorbis-tools) encodes it. Each file is
# its own rule, so editing one score rebuilds one sound.

find_program(PELLORIN_OGGENC oggenc)
if(NOT PELLORIN_OGGENC)
  message(FATAL_ERROR "The sound build needs oggenc (Debian package vorbis-tools)")
endif()
if(NOT TARGET soundgen)
  message(FATAL_ERROR "The sound build needs the soundgen tool (tools/soundgen)")
endif()

set(PELLORIN_SOUND_DIR ${CMAKE_CURRENT_LIST_DIR})
set(PELLORIN_SOUND_STAGE ${CMAKE_BINARY_DIR}/data_stage)
set(PELLORIN_SOUND_WORK ${CMAKE_BINARY_DIR}/sound_work)

# Every sound id of the game, lower case and without "SOUND_".
set(PELLORIN_SFX_NAMES
  default_click negative
  casefile_tabs centrifuge exit_level hint infared_background infared_zero_in interrogate_click
  interrogate_end_fail interrogate_match interrogate_nomatch lab_end_fail lab_end_success lab_land
  lab_match lab_spin open_casefile phone_available pursuit_end_success pursuit_speedup rank_slide
  rank_up scanner shuffle tech_available tile_match tile_match_accomplice tile_match_alibi
  tile_match_breakthrough tile_match_dna tile_match_perp_info tile_match_suspect
  tile_match_suspect_info tile_woosh undo warrant_stamp warrant_typing win)
set(PELLORIN_MUSIC_NAMES
  background1 background2 background3 recon_minigame pursuit_minigame interrogation_minigame)

# Sound effects are short, so a little higher quality costs nothing; music stays modest.
function(pellorin_sound score ogg quality)
  if(NOT EXISTS ${score})
    message(FATAL_ERROR "Missing sound score ${score}")
  endif()
  get_filename_component(name ${ogg} NAME_WE)
  get_filename_component(ogg_dir ${ogg} DIRECTORY)
  set(wav ${PELLORIN_SOUND_WORK}/${name}.wav)
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELLORIN_SOUND_WORK} ${ogg_dir}
    COMMAND soundgen ${score} ${wav}
    COMMAND ${PELLORIN_OGGENC} --quiet -q ${quality} -o ${ogg}.part ${wav}
    COMMAND ${CMAKE_COMMAND} -E rename ${ogg}.part ${ogg}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${wav}
    DEPENDS soundgen ${score}
    COMMENT "Synthesising ${name}"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY PELLORIN_SOUND_FILES ${ogg})
endfunction()

foreach(name ${PELLORIN_SFX_NAMES})
  pellorin_sound(${PELLORIN_SOUND_DIR}/sfx/${name}.score ${PELLORIN_SOUND_STAGE}/sounds/${name}.ogg 4)
endforeach()
foreach(name ${PELLORIN_MUSIC_NAMES})
  pellorin_sound(${PELLORIN_SOUND_DIR}/music/${name}.score ${PELLORIN_SOUND_STAGE}/data/music/${name}.ogg 3)
endforeach()

get_property(_pellorin_sound_files GLOBAL PROPERTY PELLORIN_SOUND_FILES)
list(APPEND PELLORIN_SOUND_OUTPUTS ${_pellorin_sound_files})
