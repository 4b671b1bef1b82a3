#!/bin/sh
# Doxygen input filter: plain // comments become documentation comments,
# whole-line ones for what follows, trailing ones for what precedes.
exec sed -e 's#^\([[:space:]]*\)//\([^/]\|$\)#\1///\2#' \
         -e 's#\([^[:space:]/][^/]*[;,{]\)[[:space:]]*//\([^/]\|$\)#\1 ///<\2#' "$1"
