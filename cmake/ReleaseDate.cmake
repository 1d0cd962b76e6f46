# LUMIVAR_RELEASE_RFC2822: LUMIVAR_RELEASE_DATE (YYYY-MM-DD) as the Debian changelog writes
# dates, "Sun, 13 Dec 2026 00:00:00 +0000". The weekday by Zeller's congruence.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _date
       "${LUMIVAR_RELEASE_DATE}")
if(NOT _date)
  message(FATAL_ERROR "LUMIVAR_RELEASE_DATE must read YYYY-MM-DD, not '${LUMIVAR_RELEASE_DATE}'")
endif()
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "${CMAKE_MATCH_2}")  # math() reads "08" as eight, not as octal
math(EXPR _day "${CMAKE_MATCH_3}")
set(_dayText ${CMAKE_MATCH_3})
set(_y ${_year})
set(_m ${_month})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _h "(${_day} + (13 * (${_m} + 1)) / 5 + ${_y} % 100 + (${_y} % 100) / 4 + (${_y} / 100) / 4 + 5 * (${_y} / 100)) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
list(GET _weekdays ${_h} _weekday)
math(EXPR _monthIndex "${_month} - 1")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _months ${_monthIndex} _monthName)
set(LUMIVAR_RELEASE_RFC2822 "${_weekday}, ${_dayText} ${_monthName} ${_year} 00:00:00 +0000")
