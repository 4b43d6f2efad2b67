# Writes the desk's language list: one line per build, the menu caption and the
# program file separated by a comma, in the ANSI code page Windows-1252, which is
# how the desk reads it. Run as a script: cmake -DOUTPUT=<file> -P LanguageList.cmake
#
# The captions' two non-ASCII letters are written as their Windows-1252 bytes, so
# no binary file is kept in the sources.

string(ASCII 241 n_tilde)   # LATIN SMALL LETTER N WITH TILDE
string(ASCII 231 c_cedilla) # LATIN SMALL LETTER C WITH CEDILLA

file(WRITE "${OUTPUT}"
    "English,Scora_EN\n"
    "Espa${n_tilde}ol,Scora_SP\n"
    "Deutsch,Scora_GR\n"
    "Fran${c_cedilla}ais,Scora_FR\n")
