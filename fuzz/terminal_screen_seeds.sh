#!/bin/sh
# Seeds of the terminal_screen target, into the folder $1: streams such as shells
# and full-screen programs write, each after the byte that cuts it into
# pieces.
set -e
mkdir -p "$1"
cd "$1"
printf '\005user@host:~$ ls\r\n\033[0m\033[01;34mbin\033[0m  \033[01;32mrun.sh\033[0m\r\n$ ' > prompt
printf '\021\033[?1049h\033[22;0;0t\033[1;24r\033(B\033[m\033[4l\033[?7h\033[H\033[2J\033[24;1H\033[7mstatus\033[27m\033[1;1H~\033[K\033[?25l\033[?25h\033[?1049l' > screen
printf '\003\033[38;5;196mred\033[48;2;0;0;170mblue\033[38:2::10:20:30mx\033[1;4;7;31;42m\033[0m' > colours
printf '\001\344\270\255\346\226\207e\314\201\033[5b\033[1;78H\344\270\255\033[3b\033[?7l\033[1;80H\344\270\255\033#6ab\033#3\033[5b' > wide
printf '\011\033[6n\033[c\033[>c\033[5n\033[?1$p\033P$qm\033\\\033P$q r\033\\\033P$q"q\033\\\033]0;title\007\033]2;t\033\\' > reports
printf '\007\033[?69h\033[5;70s\033[3;20r\033[?6h\033[10L\033[5M\033[20@\033[30P\033[40X\033[3S\033[4T\033[?6l\033[?69l\033[r' > margins
printf '\002a\bb\tc\013d\014e\rf\ng\016h\017i\0337\0338\033D\033M\033E\033H\033c\033[g\033[3g\033=\033>' > controls
printf '\004\302\23331m\302\2351;x\302\234\200\377\300\257\355\240\200\364\220\200\200\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18m' > bytes
# Floods of lines, on the last row: with the whole screen scrolling, below a
# scrolling region, and after a single shift into line drawing.
lines() { seq 1 3000 | sed 's/$/\r/'; }
{ printf '\001\033[99;1H'; lines; } > lines
{ printf '\007\033[3;12r\033[99;1H'; printf '%070d\r\n' 0; lines; } > lines_region
{ printf '\003\033*0\033[99;1H\033N'; lines | tr 0-9 q-z; } > lines_shift
