# Fails when a catalog lacks the translation of a text of the window's sources: lupdate brings
# the sources' texts into a copy of each catalog, and no message of the copy may be left
# unfinished (new, changed or never translated).
#   cmake -DLUPDATE=... -DCATALOGS=a.ts;b.ts -DSOURCES=x.cpp;... -DOPTIONS=... -DWORK=dir -P check_catalogs.cmake
file(MAKE_DIRECTORY "${WORK}")
set(failed "")
foreach(catalog IN LISTS CATALOGS)
  get_filename_component(name "${catalog}" NAME)
  set(copy "${WORK}/${name}")
  file(COPY_FILE "${catalog}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" ${OPTIONS} ${SOURCES} -ts "${copy}"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}: ${errors}")
  endif()
  file(READ "${copy}" text)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n\r\t]*(<comment>[^<]*</comment>[ \n\r\t]*)?<translation type=\"unfinished\"" unfinished "${text}")
  list(LENGTH unfinished count)
  if(count GREATER 0)
    string(REGEX REPLACE "<translation type=\"unfinished\"" "" unfinished "${unfinished}")
    list(JOIN unfinished "\n  " shown)
    string(APPEND failed "${name}: ${count} text(s) without a translation:\n  ${shown}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "${failed}Translate them in the catalogs (cmake --build BUILD --target update_translations brings them in).")
endif()
